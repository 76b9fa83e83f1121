// The program's icon for the page's manifest, drawn as PNG at build time (nothing binary sits in
// the repository): the window's own drawing (window/programicon.cpp) with its geometry and
// colours, a square outline with two solid triangles in the starting corners of the triangle
// layout. The maskable icon stands on a full square of the field's colour, the picture shrunk into
// the circle a launcher may cut it to.
import { deflateSync } from 'node:zlib';

const Outline = [0, 0, 0];
const Field = [255, 255, 132];
const Triangle = [0, 132, 255];

// The parts' places in whole pixels, as IconGeometry places them.
export function geometry(size) {
  const unit = Math.max(1, Math.floor(size / 16));
  const inset = 3 * unit;
  const inner = size - 2 * inset;
  return { margin: unit, border: unit, inset, leg: Math.max(1, Math.floor((inner * 3 + 2) / 5)) };
}

// The share of the pixel (x, y) that lies inside the right triangle with its right angle at
// (cx, cy) and legs of `leg` pixels towards (dx, dy): 4x4 samples, the smoothing of the window's
// larger sizes.
function triangleCover(x, y, cx, cy, dx, dy, leg) {
  let inside = 0;
  for (let i = 0; i < 4; ++i)
    for (let j = 0; j < 4; ++j) {
      const u = (x + (i + 0.5) / 4 - cx) * dx;
      const v = (y + (j + 0.5) / 4 - cy) * dy;
      if (u >= 0 && v >= 0 && u + v <= leg) ++inside;
    }
  return inside / 16;
}

// RGBA pixels of the icon at `size`, drawn at `scale` of it in the middle of `background`
// (transparent when none).
export function drawIcon(size, { scale = 1, background = null } = {}) {
  const drawn = Math.round(size * scale);
  const offset = Math.floor((size - drawn) / 2);
  const g = geometry(drawn);
  const lo = g.inset;
  const hi = drawn - g.inset;
  const pixels = new Uint8Array(size * size * 4);
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x) {
      const at = (y * size + x) * 4;
      const px = x - offset;
      const py = y - offset;
      let colour = background;
      const inOuter = (a) => a >= g.margin && a < drawn - g.margin;
      const inField = (a) => a >= g.margin + g.border && a < drawn - g.margin - g.border;
      if (inOuter(px) && inOuter(py)) colour = inField(px) && inField(py) ? Field : Outline;
      if (colour === Field) {
        // The upper right triangle: its right angle at (hi, lo); the lower left at (lo, hi).
        const cover = Math.max(
          triangleCover(px, py, hi, lo, -1, 1, g.leg),
          triangleCover(px, py, lo, hi, 1, -1, g.leg),
        );
        colour = colour.map((c, k) => Math.round(c + (Triangle[k] - c) * cover));
      }
      if (colour) {
        pixels.set(colour, at);
        pixels[at + 3] = 255;
      }
    }
  return pixels;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  Buffer.from(data).copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// An 8-bit RGBA PNG of square `pixels`.
export function png(size, pixels) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y)
    Buffer.from(pixels.buffer, y * size * 4, size * 4).copy(rows, y * (size * 4 + 1) + 1);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// The manifest's pictures: the file names and their bytes.
export function pageIcons() {
  // A circle of 80% of the side holds a square of 56% of it.
  return {
    'icon-192.png': png(192, drawIcon(192)),
    'icon-512.png': png(512, drawIcon(512)),
    'icon-maskable-512.png': png(512, drawIcon(512, { scale: 0.56, background: Field })),
  };
}

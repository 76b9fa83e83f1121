// Builds the page into an output folder (default ../build/web): the TypeScript checked by tsc and
// bundled by esbuild, the engine module built by the wasm preset, the HTML and the CSS. The
// program's Russian texts come from its one table (../texts/russian.h), written into
// src/russian.ts first.
//   node build.mjs [OUT-DIR] [--wasm DIR]
import { build } from 'esbuild';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { pageIcons } from './icons.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const wasmAt = args.indexOf('--wasm');
const wasm = resolve(wasmAt >= 0 ? args.splice(wasmAt, 2)[1] : join(here, '../build/wasm/web'));
const out = resolve(args[0] ?? join(here, '../build/web'));

// Each `inline constexpr std::string_view Name = "..." "...";` of the table as a TypeScript
// constant: the C++ literals' escapes (\n, \", \\) mean the same in TypeScript.
const table = readFileSync(join(here, '../texts/russian.h'), 'utf8');
const entry = /inline constexpr std::string_view (\w+) =\s*((?:"(?:[^"\\]|\\.)*"\s*)+);/g;
const constants = [...table.matchAll(entry)].map(([, name, literals]) => {
  const parts = literals.match(/"(?:[^"\\]|\\.)*"/g);
  return `export const ${name} =\n  ${parts.join(' +\n  ')};\n`;
});
writeFileSync(join(here, 'src/russian.ts'),
  '// Written by build.mjs from ../../texts/russian.h: change the texts there.\n' + constants.join(''));

execFileSync(process.execPath, [join(here, 'node_modules/typescript/bin/tsc'), '-p', here], { stdio: 'inherit' });
mkdirSync(out, { recursive: true });
// The page's scripts, each bundled with what it imports into one minified module.
const bundle = (entryPoints, define = {}) =>
  build({
    entryPoints,
    define,
    bundle: true,
    format: 'esm',
    target: 'es2020',
    minify: true,
    outdir: out,
    logLevel: 'warning',
  });
await bundle({ main: join(here, 'src/main.ts'), worker: join(here, 'src/worker.ts') });
const files = ['index.html', 'style.css', 'manifest.webmanifest'];
for (const f of files) copyFileSync(join(here, f), join(out, f));
const modules = ['pinarki.mjs', 'pinarki.wasm', 'pinarki-rules.mjs', 'pinarki-rules.wasm'];
for (const f of modules) copyFileSync(join(wasm, f), join(out, f));
const icons = pageIcons();
for (const [f, bytes] of Object.entries(icons)) writeFileSync(join(out, f), bytes);

// The service worker keeps every other file of the page; its version is their contents, so that a
// page with any file changed is a new version.
const kept = ['main.js', 'worker.js', ...files, ...modules, ...Object.keys(icons)];
const version = createHash('sha256');
for (const f of kept) version.update(f).update(readFileSync(join(out, f)));
await bundle(
  { sw: join(here, 'src/offline.ts') },
  {
    PINARKI_FILES: JSON.stringify(kept),
    PINARKI_VERSION: JSON.stringify(version.digest('hex').slice(0, 16)),
  },
);
console.log(`web: the page is in ${out}`);

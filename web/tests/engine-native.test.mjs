// The WebAssembly engine against the native console on a few hundred positions of both layouts:
// the same legal moves in the same order, the same winner (with and without the home rule), and
// the same search answer and node count at a fixed depth with the noise off on one thread. Then
// the bench's middlegames searched by both, side by side, for the time ratio.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { existsSync } from 'node:fs';
import { loadEngine, root } from './loadengine.mjs';

const native = process.env.PINARKI_ENGINE ?? join(root, 'build/release/tools/pinarki-engine');
const engine = await loadEngine();

// The console's batch mode: one position a line in, one answer a line out.
function console_(args, positions) {
  const run = spawnSync(native, [...args.slice(0, 1), '-', ...args.slice(1)], {
    input: positions.map((p) => p + '\n').join(''),
    encoding: 'utf8',
    maxBuffer: 64 << 20,
  });
  assert.equal(run.status, 0, `${native} ${args.join(' ')}: ${run.stderr}`);
  return run.stdout.split('\n').slice(0, positions.length);
}

// A small seeded generator, so that every run sees the same positions.
function random(seed) {
  let s = seed >>> 0;
  return (n) => {
    s = (Math.imul(s, 1664525) + 1013904223) >>> 0;
    return Math.floor((s / 2 ** 32) * n);
  };
}

// Positions along random games of both layouts, every few half-moves, both sides to move.
function playedPositions(count) {
  const pick = random(20261218);
  const seen = new Set();
  for (let game = 0; seen.size < count; ++game) {
    engine.newGame(game % 2);
    const length = 10 + pick(120);
    for (let ply = 0; ply < length; ++ply) {
      const position = engine.position();
      if (ply % 7 === 3) seen.add(position);
      const moves = engine.movesOf(position).split(' ').filter(Boolean);
      if (moves.length === 0 || engine.outcome() !== 'none') break;
      assert.equal(engine.play(moves[pick(moves.length)]), 1);
    }
  }
  return [...seen].slice(0, count);
}

// Boards near the end: each side's start area filled with the other side's pieces, then holes,
// own pieces left behind and enemy pieces on the target; the winner test's cases.
function endPositions(count) {
  const pick = random(7);
  const starts = [
    '....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect',
    '....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... w tri',
  ];
  const result = [];
  for (let i = 0; i < count; ++i) {
    const [board, , layout] = starts[i % 2].split(' ');
    const cells = [...board].map((c) => (c === 'w' ? 'b' : c === 'b' ? 'w' : c));
    for (let changes = pick(4); changes > 0; --changes) {
      const at = pick(cells.length);
      if (cells[at] !== '/') cells[at] = '.wb'[pick(3)];
    }
    result.push(`${cells.join('')} ${'wb'[pick(2)]} ${layout}`);
  }
  return result;
}

const played = playedPositions(300);
const ends = endPositions(120);

test('legal moves, in list order, as the console lists them', () => {
  const positions = [...played, ...ends];
  const expected = console_(['moves'], positions);
  positions.forEach((p, i) => assert.equal(engine.movesOf(p), expected[i], p));
});

for (const [name, flags, homeRule] of [
  ['standard rules', [], 0],
  ['home rule', ['--home-rule'], 1],
]) {
  test(`winner under the ${name}`, () => {
    const positions = [...ends, ...played.slice(0, 50)];
    const expected = console_(['winner', ...flags], positions);
    const counts = {};
    positions.forEach((p, i) => {
      const got = engine.winnerOf(p, homeRule);
      counts[got] = (counts[got] ?? 0) + 1;
      assert.equal(got, expected[i], p);
    });
    // The table must hold won positions of both sides, or it tests nothing of the test.
    assert.ok(counts.white > 0 && counts.black > 0 && counts.none > 0, JSON.stringify(counts));
  });
}

// Everything of the search line but the time.
const withoutTime = (line) => line.replace(/ ms \d+$/, '');

for (const [name, depth, flags, homeRule, positions] of [
  ['depth 4, played positions', 4, [], 0, played],
  ['depth 5, played positions', 5, [], 0, played.filter((_, i) => i % 3 === 0)],
  ['depth 4, home rule', 4, ['--home-rule'], 1, [...ends.slice(0, 40), ...played.slice(0, 40)]],
]) {
  test(`search at ${name}: move, score, kind, depth and nodes`, () => {
    const expected = console_(
      ['search', '--depth', String(depth), '--no-noise', '--threads', '1', ...flags],
      positions,
    );
    positions.forEach((p, i) =>
      assert.equal(withoutTime(engine.search(p, depth, homeRule, 0)), withoutTime(expected[i]), p),
    );
  });
}

// The console bench's middlegames, the contact search at its widest.
const middlegames = [
  '...bb.b./...b..b./....bbbb/...bb.../.bw..w../wwww.ww./.w..w.../.w.w.... w rect',
  '...bb.b./...b..b./....bbbb/...bb.../.bww.w../www..ww./.w..w.../.w.w.... b rect',
  '......w./..bw..bw/..b..b.b/...b.ww./.bw.bw../.w..w.w./.b.bww../.bb..... b rect',
  '....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..w...../.wb...../.www.... w tri',
  '....b.bw/...b.bb./..b...b./.....wwb/wb..w.../..ww..../.wb...../..ww.... b tri',
  '....b..w/...b.bw./...b..ww/..b.ww.b/wbb.b.../...w..../b.w...../...w.... w tri',
];

test('bench middlegames at depth 8: equal nodes, time against native', () => {
  const depth = Number(process.env.PINARKI_RATIO_DEPTH ?? 8);
  const ms = (line) => Number(/ ms (\d+)$/.exec(line)[1]);
  // The best of three rounds for each, the two taking turns, so that a busy machine slows both.
  const nativeMs = Array(middlegames.length).fill(Infinity);
  const wasmMs = Array(middlegames.length).fill(Infinity);
  let nodes = 0;
  for (let round = 0; round < 3; ++round) {
    const expected = console_(['search', '--depth', String(depth), '--no-noise', '--threads', '1'], middlegames);
    middlegames.forEach((p, i) => {
      const started = performance.now();
      const got = engine.search(p, depth, 0, 0);
      wasmMs[i] = Math.min(wasmMs[i], performance.now() - started);
      nativeMs[i] = Math.min(nativeMs[i], ms(expected[i]));
      assert.equal(withoutTime(got), withoutTime(expected[i]), p);
      if (round === 0) nodes += Number(/nodes (\d+)/.exec(got)[1]);
    });
  }
  const sum = (a) => a.reduce((x, y) => x + y, 0);
  console.log(
    `depth ${depth}: ${nodes} nodes, wasm ${sum(wasmMs).toFixed(0)} ms, native ${sum(nativeMs)} ms, ` +
      `ratio ${(sum(wasmMs) / Math.max(1, sum(nativeMs))).toFixed(2)}`,
  );
});

// The WebAssembly engine loaded in node, for the tests that run without a browser. The module is
// built for the page; in node it needs CommonJS's require and __dirname, and its binary handed
// over (node's fetch does not read files).
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const wasmDir = process.env.PINARKI_WASM_DIR ?? join(root, 'build/wasm/web');

export async function loadModule() {
  globalThis.require ??= createRequire(import.meta.url);
  globalThis.__dirname ??= wasmDir;
  const { default: create } = await import(join(wasmDir, 'pinarki.mjs'));
  return create({ wasmBinary: readFileSync(join(wasmDir, 'pinarki.wasm')) });
}

// The functions the tests call, typed as in src/engine.ts.
export async function loadEngine() {
  const m = await loadModule();
  const w = (name, ret, args) => m.cwrap(name, ret, args);
  return {
    module: m,
    newGame: w('pk_new_game', null, ['number']),
    play: w('pk_play', 'number', ['string']),
    position: w('pk_position', 'string', []),
    movesOf: w('pk_moves_of', 'string', ['string']),
    winnerOf: w('pk_winner_of', 'string', ['string', 'number']),
    search: w('pk_search', 'string', ['string', 'number', 'number', 'number']),
    think: w('pk_think', 'string', ['string', 'number', 'number']),
    openRecord: (text, file, apply = 1) => {
      const bytes = typeof text === 'string' ? new TextEncoder().encode(text) : text;
      return m.ccall('pk_open_record', 'number', ['array', 'number', 'string', 'number'], [bytes, bytes.length, file, apply]);
    },
    pastePosition: w('pk_paste_position', 'number', ['string', 'number']),
    problem: w('pk_problem', 'string', []),
    record: w('pk_record', 'string', []),
    history: w('pk_history', 'string', []),
    setRules: w('pk_set_rules', null, ['number']),
    outcome: w('pk_outcome', 'string', []),
  };
}

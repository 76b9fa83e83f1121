// Builds the page into an output folder (default ../build/web): the TypeScript checked by tsc and
// bundled by esbuild, the engine module built by the wasm preset, the HTML and the CSS.
//   node build.mjs [OUT-DIR] [--wasm DIR]
import { build } from 'esbuild';
import { copyFileSync, mkdirSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const wasmAt = args.indexOf('--wasm');
const wasm = resolve(wasmAt >= 0 ? args.splice(wasmAt, 2)[1] : join(here, '../build/wasm/web'));
const out = resolve(args[0] ?? join(here, '../build/web'));

execFileSync(process.execPath, [join(here, 'node_modules/typescript/bin/tsc'), '-p', here], { stdio: 'inherit' });
mkdirSync(out, { recursive: true });
await build({
  entryPoints: { main: join(here, 'src/main.ts'), worker: join(here, 'src/worker.ts') },
  bundle: true,
  format: 'esm',
  target: 'es2020',
  minify: true,
  outdir: out,
  logLevel: 'warning',
});
for (const f of ['index.html', 'style.css']) copyFileSync(join(here, f), join(out, f));
for (const f of ['pinarki.mjs', 'pinarki.wasm', 'pinarki-rules.mjs', 'pinarki-rules.wasm']) copyFileSync(join(wasm, f), join(out, f));
console.log(`web: the page is in ${out}`);

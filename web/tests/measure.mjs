// Figures of the page, printed, not asserted: the longest task of the main thread while the
// computer thinks for the default 20 s ("Auto"), the time to the first view from a local server,
// and the bytes the page loads, as they are and compressed.
//   node tests/measure.mjs [THINK-SECONDS]
import { gzipSync } from 'node:zlib';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, pageDir, serve } from './browser.mjs';

const seconds = Number(process.argv[2] ?? 20);
const server = await serve();
const browser = await launch({ viewport: { width: 1000, height: 700 } });
const page = browser.context.pages()[0] ?? (await browser.context.newPage());

// First view: from the request to the board drawn and the page ready to play, with an empty
// cache (a fresh profile) in a browser already running.
await page.goto('about:blank');
const started = Date.now();
await page.goto(server.url);
await page.waitForSelector('[data-square="a1"]');
const firstView = Date.now() - started;
await page.waitForSelector('body.ready');
const playable = Date.now() - started;
const paint = await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? -1);
const [boardMark, readyMark] = await page.evaluate(() =>
  ['pinarki-board', 'pinarki-ready'].map((name) => performance.getEntriesByName(name)[0]?.startTime ?? -1),
);

let total = 0;
let compressed = 0;
for (const f of readdirSync(pageDir)) {
  const bytes = readFileSync(join(pageDir, f));
  total += bytes.length;
  compressed += gzipSync(bytes, { level: 9 }).length;
}

if (seconds !== 20) {
  await page.click('[title="Меню"]');
  await page.click('.menu button:has(.label:text-is("Время на ход"))');
  await page.click(`.menu .submenu button:has(.label:text-is("${seconds} с"))`);
}
await page.evaluate(() => {
  window.tasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.tasks.push([Math.round(e.startTime), Math.round(e.duration)]);
  }).observe({ type: 'longtask' });
});
const times = await page.evaluate(() => ({ t: performance.now() }));
await page.click('[title="Ход компьютера"]');
await page.waitForSelector('[title="Ход компьютера"]:not([disabled])', { timeout: (seconds + 10) * 1000 });
const tasks = await page.evaluate(() => window.tasks);
const longest = Math.max(0, ...tasks.map((t) => t[1]));
console.log(`think ${seconds} s: longest main-thread task ${longest} ms (${tasks.length} tasks over 50 ms: ${JSON.stringify(tasks.map(([s, d]) => [s - Math.round(times.t), d]))})`);
console.log(
  `first view (page's clock from navigation): first paint ${Math.round(paint)} ms, board drawn ${Math.round(boardMark)} ms, ` +
    `ready to play ${Math.round(readyMark)} ms; seen by the test ${firstView} / ${playable} ms after the request`,
);
console.log(`transfer: ${total} bytes, ${compressed} bytes gzip -9`);
await browser.close();
server.close();

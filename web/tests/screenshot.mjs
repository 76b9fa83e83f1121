// The README's pictures of the page: a game in progress with a piece picked, at a desktop size and
// at a phone's, taken in headless Chromium from a built page.
//   node tests/screenshot.mjs [OUT-DIR]     (default: web/)
import { join } from 'node:path';
import { launch, serve } from './browser.mjs';
import { root } from './loadengine.mjs';

const out = process.argv[2] ?? join(root, 'web');
const server = await serve();
const record = 'pinarki 1\nstart ....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect\n' +
  '01: d2-d4 h7-h5\n02: b2-b4 h6-h4\n03: c3-e3 h5-h3\n04: d3-f3 h4-h2\n';
for (const [name, width, height] of [['screenshot-wide.png', 900, 560], ['screenshot-phone.png', 390, 760]]) {
  const browser = await launch({ viewport: { width, height }, deviceScaleFactor: 1 });
  const page = browser.context.pages()[0] ?? (await browser.context.newPage());
  await page.goto(server.url);
  await page.evaluate((r) => {
    localStorage.setItem('pinarki.game', r);
    localStorage.setItem('pinarki.settings', JSON.stringify({ showMoves: true, showLastMove: true }));
  }, record);
  await page.reload();
  await page.waitForSelector('body.ready');
  await page.click('[data-square="e3"]');
  await page.screenshot({ path: join(out, name) });
  await browser.close();
}
server.close();
console.log(`screenshots in ${out}`);

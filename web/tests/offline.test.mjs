// The page as an installed app: its manifest and icons, a second visit without a network that
// still plays against the computer, and a new version that waits for the next start and is said.
// The page is served from a copy of the built folder, so that a new version can be put there.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, pageDir, serve } from './browser.mjs';

let folder, server, browser, page;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'pinarki-offline-'));
  cpSync(pageDir, folder, { recursive: true });
  server = await serve(folder);
  browser = await launch({ viewport: { width: 1000, height: 700 }, serviceWorkers: 'allow' });
  page = browser.context.pages()[0] ?? (await browser.context.newPage());
  page.on('pageerror', (error) => assert.fail(`page error: ${error.message}`));
  await page.goto(server.url);
  await page.waitForSelector('body.ready');
  // The first visit ends with the worker serving the page.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
  });
});
after(async () => {
  await browser?.close();
  server?.close();
  rmSync(folder, { recursive: true, force: true });
});

const history = () => page.$$eval('#history li', (els) => els.map((e) => e.textContent));

describe('installable', () => {
  test('the manifest names the app, opens it standalone and gives its icons at 192 and 512 px', async () => {
    const href = await page.$eval('link[rel="manifest"]', (l) => l.href);
    const manifest = await page.evaluate(async (url) => (await fetch(url)).json(), href);
    assert.equal(manifest.name, 'Пинарки');
    assert.equal(manifest.short_name, 'Пинарки');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.equal(await page.$eval('meta[name="theme-color"]', (m) => m.content), manifest.theme_color);
    const sizes = await page.evaluate(
      async ({ base, icons }) =>
        Promise.all(
          icons.map(async (icon) => {
            const response = await fetch(new URL(icon.src, base));
            const bitmap = await createImageBitmap(await response.blob());
            return `${icon.purpose} ${icon.sizes} ${response.headers.get('content-type')} ${bitmap.width}x${bitmap.height}`;
          }),
        ),
      { base: href, icons: manifest.icons },
    );
    assert.deepEqual(sizes, [
      'any 192x192 image/png 192x192',
      'any 512x512 image/png 512x512',
      'maskable 512x512 image/png 512x512',
    ]);
     // Chromium's own verdict: nothing stands in the way of installing the page as an app.
    const probe = await browser.context.newPage();
    await probe.goto(server.url);
    const cdp = await browser.context.newCDPSession(probe);
    assert.deepEqual(await cdp.send('Page.getInstallabilityErrors'), { installabilityErrors: [] });
    await probe.close();
  });
});

describe('offline', () => {
  test('a second visit without a network opens the page and plays against the computer', async () => {
    await browser.context.setOffline(true);
    try {
      await page.reload();
      await page.waitForSelector('body.ready');
      await page.selectOption('[title="Глубина просмотра"]', { label: '0.5' });
      await page.click('[data-square="d3"]');
      await page.click('[data-square="d4"]');
      await page.click('[title="Ход компьютера"]');
      await page.waitForFunction(() => /^01: d3-d4 [a-h][1-8]-[a-h][1-8]$/.test(document.querySelector('#history li')?.textContent ?? ''));
      assert.equal(await page.textContent('#turn'), 'Ход белых');
    } finally {
      await browser.context.setOffline(false);
    }
  });

  test('a new version is fetched beside the game, said, and leaves the game as it is', async () => {
    const before = await history();
    assert.equal(await page.isHidden('#notice'), true);
    // Any change of a file is a new version; the worker's own bytes are what the browser compares.
    appendFileSync(join(folder, 'sw.js'), '\n// a new version\n');
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForSelector('#notice:not([hidden])');
    assert.match(await page.textContent('#notice'), /новая версия/);
    assert.deepEqual(await history(), before, 'the game goes on untouched');
    await page.click('#notice');
    assert.equal(await page.isHidden('#notice'), true);
  });
});

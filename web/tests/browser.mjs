// The page served from a built folder on 127.0.0.1 and Debian's Chromium driven by Playwright,
// headless, in a fresh profile, with nothing that reaches out of the machine.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { root } from './loadengine.mjs';

export const pageDir = process.env.PINARKI_WEB_DIR ?? join(root, 'build/web');

export async function serve(dir = pageDir) {
  const server = spawn('python3', [join(root, 'web/serve.py'), dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.once('exit', (code) => reject(new Error(`serve.py exited with ${code}`)));
    server.stdout.once('data', (data) => resolve(String(data).trim()));
  });
  // Ended with this process however it ends, so that no server is left behind.
  const close = () => server.kill();
  process.once('exit', close);
  return { url, close };
}

export const chromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// A browser of its own profile; `options` go to the context (viewport, touch, ...). The page's
// service worker is kept out unless asked for (`serviceWorkers: 'allow'`): the tests hold back or
// fail the page's requests with routes, which the worker's cache would answer instead.
export async function launch(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'pinarki-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.PINARKI_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: chromiumFlags,
    acceptDownloads: true,
    locale: 'ru-RU',
    serviceWorkers: 'block',
    ...options,
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

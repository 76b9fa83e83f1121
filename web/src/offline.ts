// The service worker: every file of the page is kept in a cache on the first visit and served
// from there, so that the page opens and plays without a network. The build names the files and
// a version made from their contents (PINARKI_FILES, PINARKI_VERSION): a new version is a new
// worker, which fills a cache of its own beside the old one and waits. It takes over only once
// every page of the old version has been closed, so a game in progress is never reloaded under
// the player; the page tells the player that the new version is there (install.ts).

declare const PINARKI_FILES: string[];
declare const PINARKI_VERSION: string;

const worker = self as unknown as ServiceWorkerGlobalScope;
const cacheName = `pinarki-${PINARKI_VERSION}`;

worker.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(["./", ...PINARKI_FILES])));
});

worker.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys())
        if (name.startsWith("pinarki-") && name !== cacheName) await caches.delete(name);
      await worker.clients.claim();
    })(),
  );
});

worker.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== worker.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(cacheName);
      // The page's own address with a query or a fragment is still the page.
      const kept =
        (await cache.match(request, { ignoreSearch: request.mode === "navigate" })) ??
        (request.mode === "navigate" ? await cache.match("./") : undefined);
      return kept ?? fetch(request);
    })(),
  );
});

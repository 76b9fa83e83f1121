// The page as an installable app: its service worker (offline.ts) registered once the page is
// ready, and a word to the player when a new version has been fetched and waits for the next start.
import * as texts from "./texts";

export function keepOffline(notice: HTMLElement): void {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker
    .register("sw.js")
    .then((registration) => {
      registration.addEventListener("updatefound", () => {
        const fresh = registration.installing;
        fresh?.addEventListener("statechange", () => {
          // Installed beside a worker that serves this page: a new version, not the first visit.
          if (fresh.state === "installed" && navigator.serviceWorker.controller) {
            notice.textContent = texts.UpdateWaiting;
            notice.hidden = false;
          }
        });
      });
    })
    .catch(() => {
      // Without its worker the page still plays; it only needs the network to open again.
    });
}

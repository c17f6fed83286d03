// The service worker: every file of one version of the site is kept at install, in a cache named
// after that version, and served from there first, so the page loads and plays with no network.
// A new version's worker keeps all of its own files before it takes over (or does not take over
// at all), then deletes the caches of older versions: a player never gets a mix of two versions.
// SITE_VERSION and SITE_FILES are set when the site is built (web/build-site.mjs).

/* global SITE_VERSION, SITE_FILES */
const CACHE = 'derelict-' + SITE_VERSION;
const INDEX = 'index.html';

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(SITE_FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('derelict-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: true }) ||
      (request.mode === 'navigate' ? await cache.match(INDEX) : undefined);
    return kept || fetch(request);
  }));
});

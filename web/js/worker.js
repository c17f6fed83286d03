// The service worker: every file of one version of the site is kept at install, in a cache named
// after that version, and served from there first, so the page loads and plays with no network.
// A new version's worker keeps all of its own files before it takes over (or does not take over
// at all), then deletes the caches of older versions: a player never gets a mix of two versions.
// The Studio's own files (STUDIO_FILES) and the engine with storycheck (AUTHOR_FILES) are kept
// only once a page asks for them, the Studio on its first visit (it needs both) and the play page
// when the author's view is first opened, so that a player who never opens either never
// downloads them; a new version keeps them at install when the old one had them. SITE_VERSION,
// SITE_FILES, STUDIO_FILES and AUTHOR_FILES are set when the site is built (web/build-site.mjs).

/* global SITE_VERSION, SITE_FILES, STUDIO_FILES, AUTHOR_FILES */
const CACHE = 'derelict-' + SITE_VERSION;
const INDEX = 'index.html';

const keep = (cache, files) =>
  cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then(async (cache) => {
      const had = async (files) =>
        (await caches.match(files[0], { ignoreSearch: true })) ? files : [];
      await keep(cache, [...SITE_FILES, ...await had(STUDIO_FILES), ...await had(AUTHOR_FILES)]);
    })
    .then(() => self.skipWaiting()));
});

self.addEventListener('message', (event) => {
  const files = { 'keep-studio': [...STUDIO_FILES, ...AUTHOR_FILES], 'keep-author': AUTHOR_FILES };
  if (files[event.data]) {
    event.waitUntil(caches.open(CACHE).then((cache) => keep(cache, files[event.data])));
  }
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
  // A page not kept (the Studio before its first visit) comes from the network; with no network,
  // the game's page stands in for any page.
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(request, { ignoreSearch: true });
    if (kept) return kept;
    try {
      return await fetch(request);
    } catch (error) {
      const index = request.mode === 'navigate' ? await cache.match(INDEX) : undefined;
      if (index) return index;
      throw error;
    }
  }));
});

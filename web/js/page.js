// What the game's page and the Studio's both use: their elements by id, the notice, the files
// they fetch, and the service worker that keeps the site for playing offline.

// The shipped story: the game's page plays it when the shelf cannot be read, and the Studio
// starts a story from it; the name the game reads a story file by.
export const SHIPPED_STORY = 'Display.txt';
// What the page says once a game is over.
export const GAME_ENDED = 'The game has ended.';

export const $ = (id) => document.getElementById(id);

// Shows `text` in the page's notice, or hides it for no text.
export const showNotice = (text) => {
  const notice = $('notice');
  notice.textContent = text;
  notice.hidden = !text;
};

// The bytes of the site's file `path`; a file that cannot be fetched is an Error naming it.
export const fetchBytes = async (path) => {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
};

// Registers the service worker that keeps the site for playing offline (worker.js). With
// `reloadOnUpdate`, when a new version of the site takes over, the page loads again at once, all
// of it from the new version.
export const keepOffline = (reloadOnUpdate = false) => {
  if (!('serviceWorker' in navigator)) return;
  const updating = navigator.serviceWorker.controller !== null;
  if (reloadOnUpdate) {
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (updating) location.reload();
    });
  }
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(() => {});
};

// Asks the service worker to keep the files it keeps only once asked: `message` names them
// (worker.js).
export const keepForOffline = (message) => {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.ready.then((registration) => registration.active.postMessage(message))
    .catch(() => {});
};

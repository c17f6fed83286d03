// The link that carries a story in its fragment, after '#story=', deflated and in base64url, and
// the story's title where it has one, after '&title=': no server ever sees the story.

const SHARE_PREFIX = '#story=';
const TITLE = '&title=';

// The longest link the page makes, in characters: every common browser takes a link this long
// (the longest Chromium takes is 2 MiB).
export const LINK_LIMIT = 2000000;

// The page's address without a fragment.
export const pageUrl = () => location.href.split('#')[0];

// The story's part of the address `hash` (location.hash), or null when it carries none.
export const storyFragment = (hash) =>
  hash.startsWith(SHARE_PREFIX) ? hash.slice(SHARE_PREFIX.length).split(TITLE)[0] : null;

// The story's title in the address `hash`, or null when it carries none.
export const titleFragment = (hash) => {
  const at = hash.startsWith(SHARE_PREFIX) ? hash.indexOf(TITLE) : -1;
  if (at < 0) return null;
  try {
    return decodeURIComponent(hash.slice(at + TITLE.length)) || null;
  } catch (e) {
    return null;
  }
};

// The link to the page `page` (this one unless given) that carries the story `bytes`, and its
// `title` when one is given.
export const shareUrl = async (bytes, page = pageUrl(), title = null) => {
  const deflated = await new Response(
    new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer();
  let binary = '';
  const view = new Uint8Array(deflated);
  for (let i = 0; i < view.length; i += 0x8000) {
    binary += String.fromCharCode.apply(null, view.subarray(i, i + 0x8000));
  }
  const base64 = btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  return page + SHARE_PREFIX + base64 + (title ? TITLE + encodeURIComponent(title) : '');
};

// The story carried by a link's fragment; throws when the link is damaged.
export const storyFromFragment = async (fragment) => {
  const base64 = fragment.replace(/-/g, '+').replace(/_/g, '/');
  const binary = atob(base64 + '='.repeat((4 - (base64.length % 4)) % 4));
  const deflated = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  const inflated = new Blob([deflated]).stream()
    .pipeThrough(new DecompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(inflated).arrayBuffer());
};

// Shows in `view` the link `link`, after `intro`, and copies it to the clipboard where the browser
// lets the page; a link longer than LINK_LIMIT is not made: the view says so and `instead` what
// to do.
export const showLink = async (view, link, intro, instead) => {
  view.hidden = false;
  if (link.length > LINK_LIMIT) {
    view.textContent = 'This story is too large for a link: its link would take ' +
      `${(link.length / 1e6).toFixed(1)} MB, and a link holds at most ${LINK_LIMIT / 1e6} MB. ` +
      instead;
    return;
  }
  const anchor = document.createElement('a');
  anchor.id = 'share-link';
  anchor.href = link;
  anchor.textContent = link.length > 120 ? link.slice(0, 117) + '…' : link;
  view.replaceChildren(intro, anchor);
  try {
    await navigator.clipboard.writeText(link);
  } catch (e) {
    // No clipboard here: the link stands on the page to copy.
  }
};

// Offers `blob` to the player as a file named `name` to save.
export const saveFile = (blob, name) => {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
};

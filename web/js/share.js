// The link that carries a story in its fragment, after '#story=', deflated and in base64url: no
// server ever sees the story.

const SHARE_PREFIX = '#story=';

// The longest link the page makes, in characters: every common browser takes a link this long
// (the longest Chromium takes is 2 MiB).
export const LINK_LIMIT = 2000000;

// The page's address without a fragment.
export const pageUrl = () => location.href.split('#')[0];

// The story's part of the address `hash` (location.hash), or null when it carries none.
export const storyFragment = (hash) =>
  hash.startsWith(SHARE_PREFIX) ? hash.slice(SHARE_PREFIX.length) : null;

// The link to the page `page` (this one unless given) that carries the story `bytes`.
export const shareUrl = async (bytes, page = pageUrl()) => {
  const deflated = await new Response(
    new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer();
  let binary = '';
  const view = new Uint8Array(deflated);
  for (let i = 0; i < view.length; i += 0x8000) {
    binary += String.fromCharCode.apply(null, view.subarray(i, i + 0x8000));
  }
  const base64 = btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  return page + SHARE_PREFIX + base64;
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

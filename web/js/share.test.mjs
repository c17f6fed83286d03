// The links that carry a story: every story comes back from its link byte for byte, with its
// title; a damaged link is refused.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { storyFragment, storyFromFragment, shareUrl, titleFragment } from './share.js';

const PAGE = 'https://example.org/derelict/';

// The fragment of `link`, as location.hash gives it.
const hashOf = (link) => new URL(link).hash;

test('a story comes back from its link byte for byte', async () => {
  let seed = 7;
  const next = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 24;
  const noise = Uint8Array.from({ length: 100000 }, next);
  const stories = {
    'no bytes': new Uint8Array(),
    'every byte value': Uint8Array.from({ length: 256 }, (_, i) => i),
    'text with CRLF line ends': new TextEncoder().encode('Intro\r\nline 2\r\n'.repeat(500)),
    'bytes that do not deflate': noise,
  };
  for (const [what, bytes] of Object.entries(stories)) {
    const link = await shareUrl(bytes, PAGE);
    assert.ok(link.startsWith(PAGE + '#story='), what);
    assert.match(hashOf(link).slice('#story='.length), /^[A-Za-z0-9_-]*$/, what);
    assert.deepEqual(await storyFromFragment(storyFragment(hashOf(link))), bytes, what);
    assert.equal(titleFragment(hashOf(link)), null, what);
  }
});

test('the title travels with the story, whatever its characters', async () => {
  const bytes = new TextEncoder().encode('A story\n');
  for (const title of ['Salvage', 'Ça & co: 100% #1?', 'a&title=b', '宇宙船 🚀']) {
    const link = await shareUrl(bytes, PAGE, title);
    assert.equal(titleFragment(hashOf(link)), title);
    assert.deepEqual(await storyFromFragment(storyFragment(hashOf(link))), bytes, title);
  }
});

test('an address that carries no story, or a damaged title, gives none', () => {
  for (const hash of ['', '#', '#title=x', '#stories=abc', '#stories=abc&title=x']) {
    assert.equal(storyFragment(hash), null, hash);
    assert.equal(titleFragment(hash), null, hash);
  }
  assert.equal(titleFragment('#story=abc&title=%E0%A4%A'), null);
  assert.equal(titleFragment('#story=abc&title='), null);
});

test('a damaged link is refused', async () => {
  const link = await shareUrl(new TextEncoder().encode('Intro\n'.repeat(100)), PAGE);
  const fragment = storyFragment(hashOf(link));
  for (const damaged of [fragment.slice(0, fragment.length / 2), '!!!!', 'AAAA' + fragment]) {
    await assert.rejects(storyFromFragment(damaged), undefined, damaged);
  }
});

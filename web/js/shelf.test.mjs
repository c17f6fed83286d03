// The page's shelf reader against the table of cases the launcher's reader is held to
// (tests/shelf/grammar.json): the same stories from the same files, the same refusals.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

import { loadShelf, parseShelf, SHELF_FILE } from './shelf.js';

const cases = JSON.parse(readFileSync(
  new URL('../../tests/shelf/grammar.json', import.meta.url), 'utf8'));

test('reads every story of a good shelf, in order', () => {
  for (const c of cases.read) {
    assert.deepEqual(parseShelf(c.text), { stories: c.stories, error: null }, c.what);
  }
});

test('refuses a faulty shelf with the launcher\'s message for its first fault', () => {
  for (const c of cases.refused) {
    assert.deepEqual(parseShelf(c.text), { stories: [], error: c.error }, JSON.stringify(c.text));
  }
});

test('reads the shelf that comes with the game, the shipped story first', () => {
  const text = readFileSync(new URL('../../data/shelf.txt', import.meta.url), 'utf8');
  const { stories, error } = parseShelf(text);
  assert.equal(error, null);
  assert.ok(stories.length >= 3, `${stories.length} stories`);
  assert.equal(stories[0].file, 'Display.txt');
});

// loadShelf with the site's shelf.txt answered by `answer` (a function of the file asked for).
const loadWith = async (answer) => {
  const fetched = globalThis.fetch;
  globalThis.fetch = async (file) => answer(file);
  try {
    return await loadShelf();
  } finally {
    globalThis.fetch = fetched;
  }
};

test('loading names the shelf file in a refusal, as the launcher names it', async () => {
  const bytes = new TextEncoder().encode('name: a\nfile: a.txt\n');
  assert.deepEqual(await loadWith((file) => new Response(file === SHELF_FILE ? bytes : null)),
    { stories: [], error: 'shelf.txt:1: the story has no title line' });
  // A byte order mark is a byte of the first line, as the launcher reads it.
  const marked = new Uint8Array([0xef, 0xbb, 0xbf, ...new TextEncoder().encode(
    'name: a\nfile: a.txt\ntitle: A\nblurb: B\n')]);
  assert.deepEqual(await loadWith(() => new Response(marked)), {
    stories: [],
    error: 'shelf.txt:1: expected name, file, title or blurb, a colon and a space, found ' +
      '"\ufeffname: a"',
  });
});

test('a site without a shelf has an empty one, and no error', async () => {
  assert.deepEqual(await loadWith(() => new Response('', { status: 404 })),
    { stories: [], error: null });
  assert.deepEqual(await loadWith(() => { throw new TypeError('offline'); }),
    { stories: [], error: null });
});

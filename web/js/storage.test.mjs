// What the browser's storage keeps of the games: a game comes back line for line after a reload,
// the most recent stories are kept within the budget, and a full or refused storage never throws
// but says what the reload will lose.
import assert from 'node:assert/strict';
import { beforeEach, test } from 'node:test';

import { BUDGET, chooseStory, chosenStory, Game, GAME_LIMIT, noteUnlinked, STORIES,
  takeUnlinked } from './storage.js';

// The browser's Storage: its items are its own keys; a write past `quota` characters in all
// throws as a full storage does, and a `refused` one throws at every call.
class FakeStorage {
  constructor(quota = Infinity, refused = false) {
    Object.defineProperty(this, 'quota', { value: quota });
    Object.defineProperty(this, 'refused', { value: refused });
  }

  check() {
    if (this.refused) throw new Error('SecurityError');
  }

  getItem(key) {
    this.check();
    return Object.hasOwn(this, key) ? this[key] : null;
  }

  setItem(key, value) {
    this.check();
    const used = Object.entries(this).filter(([k]) => k !== key)
      .reduce((sum, [k, v]) => sum + k.length + v.length, 0);
    if (used + key.length + String(value).length > this.quota) {
      throw Object.assign(new Error('full'), { name: 'QuotaExceededError' });
    }
    this[key] = String(value);
  }

  removeItem(key) {
    this.check();
    delete this[key];
  }
}

const story = (n) => new TextEncoder().encode(`Story number ${n}\n`);
const typed = (count, from = 0) => Array.from({ length: count }, (_, i) => `line ${from + i}`);

beforeEach(() => {
  globalThis.localStorage = new FakeStorage();
  globalThis.sessionStorage = new FakeStorage();
});

test('a game comes back line for line, its name and its author\'s view with it', () => {
  const game = new Game(story(1));
  assert.deepEqual(game.lines, []);
  const lines = [];
  // Saved a line at a time, across the chunks it is kept in.
  for (const line of typed(150)) {
    lines.push(line);
    assert.equal(game.save(lines), null);
  }
  game.setName('One.txt');
  game.setAuthorShown(true);
  const again = new Game(story(1));
  assert.deepEqual(again.lines, typed(150));
  assert.equal(again.complete, true);
  assert.equal(again.name, 'One.txt');
  assert.equal(again.authorShown, true);
  assert.deepEqual(new Game(story(2)).lines, [], 'another story has a game of its own');
});

test('a game restarted is forgotten', () => {
  new Game(story(1)).save(typed(100));
  const game = new Game(story(1));
  game.restart();
  assert.deepEqual(new Game(story(1)).lines, []);
  assert.deepEqual(Object.keys(localStorage).filter((k) => k.startsWith('derelict.game.') &&
    k.split('.').length === 5), [], 'no chunk of it is left');
});

test('the games of the most recent stories are kept, the oldest forgotten', () => {
  let now = 1000;
  const realNow = Date.now;
  Date.now = () => now++;
  try {
    for (let n = 0; n <= STORIES; n++) new Game(story(n)).save(typed(3));
    assert.deepEqual(new Game(story(STORIES)).lines, typed(3));
    assert.deepEqual(new Game(story(1)).lines, typed(3));
    assert.deepEqual(new Game(story(0)).lines, [], 'the least recently played story is forgotten');
  } finally {
    Date.now = realNow;
  }
});

test('the games within the budget are kept, the older ones beyond it forgotten', () => {
  const big = ['x'.repeat(BUDGET / 3)];
  new Game(story(1)).save(big);
  new Game(story(2)).save(big);
  new Game(story(3)).save(big);
  new Game(story(4)).save(['small']);
  assert.deepEqual(new Game(story(1)).lines, [], 'the oldest goes over the budget');
  assert.deepEqual(new Game(story(4)).lines, ['small']);
});

test('a full storage keeps what fits and says that a reload goes back', () => {
  globalThis.localStorage = new FakeStorage(2000);
  const game = new Game(story(1));
  const lines = typed(400);
  const why = game.save(lines);
  assert.match(why, /^The browser's storage is full: this game goes on, but a reload will go back/);
  const again = new Game(story(1));
  assert.equal(again.complete, false);
  assert.ok(again.lines.length < lines.length);
  assert.deepEqual(again.lines, lines.slice(0, again.lines.length),
    'the start of the game is kept');
});

test('a full storage makes room by forgetting other stories\' games first', () => {
  globalThis.localStorage = new FakeStorage(4000);
  const long = (lines) => lines.map((line) => line.padEnd(40, '.'));
  assert.equal(new Game(story(1)).save(long(typed(60))), null);
  assert.equal(new Game(story(2)).save(long(typed(60, 100))), null);
  assert.deepEqual(new Game(story(2)).lines, long(typed(60, 100)));
  assert.deepEqual(new Game(story(1)).lines, []);
});

test('a game larger than the limit goes on without being kept further', () => {
  const game = new Game(story(1));
  assert.equal(game.save(['first']), null);
  const lines = ['first', 'y'.repeat(GAME_LIMIT)];
  assert.match(game.save(lines), /^This game is too large for the browser's storage/);
  assert.equal(new Game(story(2)).save(['other']), null, 'other games are still kept');
  assert.deepEqual(new Game(story(1)).lines, ['first'], 'the game as kept before it');
});

test('a refused storage never throws and keeps nothing', () => {
  globalThis.localStorage = new FakeStorage(Infinity, true);
  globalThis.sessionStorage = new FakeStorage(Infinity, true);
  const game = new Game(story(1));
  assert.equal(typeof game.save(['look']), 'string');
  chooseStory('quarantine');
  assert.equal(chosenStory(), null);
  noteUnlinked('big.txt');
  assert.equal(takeUnlinked(), null);
});

test('the story chosen and the note of an unlinked story are kept, the note read once', () => {
  assert.equal(chosenStory(), null);
  chooseStory('salvage');
  assert.equal(chosenStory(), 'salvage');
  noteUnlinked('big.txt');
  assert.equal(takeUnlinked(), 'big.txt');
  assert.equal(takeUnlinked(), null);
  noteUnlinked('big.txt');
  noteUnlinked(null);
  assert.equal(takeUnlinked(), null);
});

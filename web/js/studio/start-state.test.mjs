// The start state of a play-test: its defaults from the engine's account of a story, the rooms
// whose alien or items the author may mark, and the state in words.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { defaultState, describeState, holdings } from './start-state.js';

// A story as studioValues gives it, cut to what the start state reads: the pistol at the start,
// an alien in room [3][3], a key and a rifle in room [0][1], as the engine says of its rooms (the
// values alone would say otherwise: a strength in room [3][2] and a key in room [1][1]).
const story = {
  map: { width: 5, height: 4, start: [2, 3], final: [4, 1] },
  play: {
    start: { x: 2, y: 3, health: 15, medpacs: 0, keyLevel: 1, damage: 2,
      weapon: 'blaster pistol', rooms: [] },
    health: 15, medpacs: 20,
    weapons: [{ damage: 2, name: 'blaster pistol' }, { damage: 4, name: 'concussion rifle' }],
    happenings: [{ name: 'alienDead', label: 'alien dead' },
      { name: 'keyTaken', label: 'key taken' }, { name: 'medpacTaken', label: 'medpac taken' },
      { name: 'rifleTaken', label: 'rifle taken' }],
  },
  rooms: [
    { x: 3, y: 3, happenings: ['alienDead'] },
    { x: 3, y: 2, happenings: [] },
    { x: 0, y: 1, happenings: ['keyTaken', 'rifleTaken'] },
    { x: 1, y: 1, happenings: [] },
  ],
  fields: [{ name: 'description' }, { name: 'hasKey' }, { name: 'hasRifle' },
    { name: 'alienHealth' }, { name: 'hasMedpac' }],
  values: [
    { x: -1, y: -1, field: -1, value: 'Intro. ' },
    { x: 3, y: 3, field: 3, value: 8 },
    { x: 3, y: 2, field: 3, value: 5 },
    { x: 1, y: 1, field: 1, value: 1 },
    { x: 0, y: 1, field: 1, value: 1 },
    { x: 0, y: 1, field: 2, value: 1 },
    { x: 0, y: 1, field: 4, value: 0 },
  ],
};

// The search's account: the walkthrough comes to [4][1] after killing [3][3]'s alien.
const searched = {
  arrivals: [{ x: 4, y: 1, health: 9, medpacs: 2, keyLevel: 3, damage: 4,
    weapon: 'concussion rifle',
    rooms: [{ x: 3, y: 3, alienDead: true, keyTaken: false, medpacTaken: false,
      rifleTaken: false }, { x: 0, y: 1, alienDead: false, keyTaken: true, medpacTaken: false,
      rifleTaken: true }] }],
};

test('a room the walkthrough comes to starts in the state of its first arrival', () => {
  const { state, from } = defaultState(story, searched, 4, 1);
  assert.equal(from, 'walkthrough');
  assert.deepEqual({ ...state, happened: undefined }, { x: 4, y: 1, health: 9, medpacs: 2,
    keyLevel: 3, damage: 4, happened: undefined });
  assert.equal(state.happened.length, 20);
  assert.deepEqual(state.happened[3 * 5 + 3], ['alienDead']);
  assert.deepEqual(state.happened[1 * 5 + 0], ['keyTaken', 'rifleTaken']);
  assert.equal(state.happened.filter((names) => names.length).length, 2);
});

test('another room starts with the pack of every game, before and after the search', () => {
  for (const [account, expected] of [[searched, 'start'], [null, 'searching']]) {
    const { state, from } = defaultState(story, account, 0, 0);
    assert.equal(from, expected);
    assert.deepEqual(state, { x: 0, y: 0, health: 15, medpacs: 0, keyLevel: 1, damage: 2,
      happened: Array.from({ length: 20 }, () => []) });
  }
});

test('only what the engine says can happen to a room can be marked', () => {
  const held = holdings(story);
  assert.equal(held.length, 20);
  assert.deepEqual(held[3 * 5 + 3], ['alienDead']);
  assert.deepEqual(held[1 * 5 + 0], ['keyTaken', 'rifleTaken']);
  assert.deepEqual(held.filter((names) => names.length).length, 2);
});

test('the state in words', () => {
  const { state } = defaultState(story, searched, 4, 1);
  assert.equal(describeState(story, state), 'Started in room [4][1] with health 9, 2 medpacs, ' +
    'key level 3 and the concussion rifle; 1 alien dead elsewhere, items taken in 1 room.');
});

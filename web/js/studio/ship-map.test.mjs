// A room's title on the map: the first words of its description in at most two short lines, an
// ellipsis where words are left out or a word is too long for a line.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { titleLines } from './ship-map.js';

test('a room\'s title is the first words of its description', () => {
  const cases = [
    ['Cryo bay. ', ['Cryo bay.']],
    ['  The start   room, dark and cold. ', ['The start', 'room, dark…']],
    ['One two three four five six', ['One two', 'three four…']],
    ['A hyperventilation chamber', ['A', 'hyperventi…']],
    ['Supercalifragilistic', ['Supercalif…']],
    ['', []],
  ];
  for (const [description, lines] of cases) {
    assert.deepEqual(titleLines(description), lines, description);
  }
  assert.deepEqual(titleLines('The cold wakes you. You are lying on a cot', 12, 1),
    ['The cold…']);
});

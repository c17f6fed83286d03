// The map's facts as the engine gives them: nothing of the map's size, the exit bits or the order
// of the directions is assumed, so a map of another size reads as well.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { MapFacts } from './map-facts.js';

const facts = (width, height) => new MapFacts(JSON.stringify({
  width, height, start: [1, height - 1], final: [width - 1, 0], visited: 1,
  exits: [
    { bit: 2, letter: 'n', name: 'north' }, { bit: 4, letter: 's', name: 'south' },
    { bit: 8, letter: 'e', name: 'east' }, { bit: 16, letter: 'w', name: 'west' },
  ],
  marks: { wrappedStart: 0, brokenWord: 1, wrappedEnd: 2 },
  happened: { alienDead: 16, keyTaken: 2, medpacTaken: 64, rifleTaken: 1 },
}));

test('the rooms are listed row by row, and only those on the map', () => {
  for (const [width, height] of [[5, 4], [3, 2], [1, 7]]) {
    const map = facts(width, height);
    assert.equal(map.size, width * height);
    const cells = [];
    for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) cells.push(map.cell(x, y));
    assert.deepEqual(cells, [...cells.keys()], `${width} by ${height}`);
    for (const [x, y, on] of [[0, 0, true], [width - 1, height - 1, true], [-1, 0, false],
      [0, -1, false], [width, 0, false], [0, height, false]]) {
      assert.equal(map.onMap(x, y), on, `(${x}, ${y}) on ${width} by ${height}`);
    }
  }
});

test('a room shown by the engine reads as visited, with its exits in the engine\'s order', () => {
  const map = facts(5, 4);
  assert.equal(map.visited(0), false);
  assert.deepEqual(map.exitsOf(0), []);
  assert.equal(map.visited(1), true);
  assert.deepEqual(map.exitsOf(1 | 16 | 2).map((exit) => exit.name), ['north', 'west']);
  assert.deepEqual(map.exitsOf(31).map((exit) => exit.letter).join(''), 'nsew');
});

test('the marks of the wrapped texts are named from their numbers', () => {
  const map = facts(5, 4);
  assert.deepEqual([0, 1, 2, 3].map((mark) => map.markName(mark)),
    ['wrappedStart', 'brokenWord', 'wrappedEnd', undefined]);
});

test('what has happened to a room is the engine\'s bits of its names', () => {
  const map = facts(5, 4);
  for (const [names, bits] of [[[], 0], [['alienDead'], 16], [['keyTaken', 'rifleTaken'], 3],
    [['alienDead', 'keyTaken', 'medpacTaken', 'rifleTaken'], 83]]) {
    assert.equal(map.happenedBits(names), bits, names.join(' '));
  }
});

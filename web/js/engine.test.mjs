// The binding, on a stand-in for the engine's module: what it copies into the engine's memory
// comes from the engine's own facts (derelict_map), not from numbers of its own.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Engine } from './engine.js';

// A module that answers derelict_map with `facts` and notes the arguments of derelict_load_at.
const standIn = (facts) => {
  const module = {
    HEAPU8: new Uint8Array(256),
    UTF8ToString: () => JSON.stringify(facts),
    _derelict_map: () => 0,
    _derelict_buffer: () => 8,
    _derelict_load_at: (...args) => {
      module.loadedAt = args;
      return 1;
    },
    _derelict_output: () => 0,
    _derelict_output_size: () => 0,
    _derelict_marks: () => 0,
    _derelict_marks_size: () => 0,
    _derelict_clear_output: () => {},
  };
  return module;
};

test('a play-test\'s state reaches the engine as the bits the engine names', () => {
  const facts = { width: 2, height: 2, start: [0, 1], final: [1, 0], visited: 1, exits: [],
    marks: {}, happened: { alienDead: 16, keyTaken: 2, medpacTaken: 64, rifleTaken: 1 } };
  const module = standIn(facts);
  const engine = new Engine(module);
  const story = Uint8Array.from([65, 66, 67]);
  const { accepted } = engine.loadAt(story, { x: 1, y: 0, health: 9, medpacs: 2, keyLevel: 3,
    damage: 4, happened: [[], ['alienDead', 'rifleTaken'], ['keyTaken'], ['medpacTaken']] });
  assert.equal(accepted, true);
  assert.deepEqual(module.loadedAt, [3, 1, 0, 9, 2, 3, 4]);
  assert.deepEqual([...module.HEAPU8.slice(8, 15)], [65, 66, 67, 0, 17, 2, 64]);
});

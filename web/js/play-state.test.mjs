// The play page's lines: typed lines wait until the game takes them, in order, and the arrow
// keys walk back and on through the lines taken and those still waiting, keeping the draft.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { PlayState } from './play-state.js';

test('lines typed before the game can take them wait, in order, and are taken once', () => {
  const state = new PlayState('Display.txt');
  assert.equal(state.ready, false);
  state.type('north');
  state.type('look');
  assert.deepEqual(state.takePending(), ['north', 'look']);
  assert.deepEqual(state.takePending(), []);
  state.engine = {};
  assert.equal(state.ready, false, 'no story played yet');
  state.story = {};
  assert.equal(state.ready, true);
});

test('a new game has taken no line; what was typed meanwhile still waits', () => {
  const state = new PlayState('Display.txt');
  state.took('north');
  state.type('south');
  state.restart();
  assert.deepEqual(state.lines, []);
  assert.deepEqual(state.takePending(), ['south']);
});

test('the arrow keys walk the lines taken, then those waiting, then back to the draft', () => {
  const state = new PlayState('Display.txt');
  for (const line of ['north', 'look']) {
    state.type(line);
    state.takePending().forEach((l) => state.took(l));
    state.walkToEnd();
  }
  state.type('shoot');
  state.walkToEnd();
  const steps = [
    [true, 'sho', 'shoot'], [true, 'shoot', 'look'], [true, 'look', 'north'],
    [true, 'north', null], [false, 'north', 'look'], [false, 'look', 'shoot'],
    [false, 'shoot', 'sho'], [false, 'sho', null],
  ];
  for (const [back, current, shown] of steps) {
    assert.equal(state.walk(back, current), shown, `${back ? 'up' : 'down'} from "${current}"`);
  }
});

test('the walk starts again after the last line typed, from what the command line holds', () => {
  const state = new PlayState('Display.txt');
  state.took('north');
  state.walkToEnd();
  assert.equal(state.walk(true, 'half typed'), 'north');
  state.type('look');
  state.walkToEnd();
  assert.equal(state.walk(true, ''), 'look');
  assert.equal(state.walk(false, 'look'), '', 'the empty command line the walk left');
});

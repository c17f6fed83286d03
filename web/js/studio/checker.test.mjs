// The search's Worker as the page waits on it: a promise of the answer for the story asked about
// last, kept by the Worker's message, with a stand-in Worker that answers when told to.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { Checker } from './checker.js';

// Each Worker made, with the messages posted to it; answer(n, result) answers the n-th message.
const workers = [];
globalThis.Worker = class {
  constructor() {
    this.posted = [];
    this.ended = false;
    workers.push(this);
  }

  postMessage(message) {
    this.posted.push(message);
  }

  terminate() {
    this.ended = true;
  }

  answer(n, result) {
    this.onmessage({ data: { id: this.posted[n].id, result } });
  }
};

// Resolves once `condition()` holds, looking again after each turn of the event loop.
const until = async (condition) => {
  while (!condition()) await new Promise((resolve) => setImmediate(resolve));
};

test('the answer is waited for, and a later story\'s answer is the one given', async () => {
  const results = [];
  const checker = new Checker(() => {}, (result) => results.push(result));
  const kept = [];
  checker.check('a', 'first story');
  checker.answer().then((result) => kept.push(['before', result]));
  await until(() => workers.length === 1 && workers[0].posted.length === 1);
  const first = workers[0];
  // The story changes while its search runs: the search is abandoned, its answer not given.
  checker.check('a', 'second story');
  checker.answer().then((result) => kept.push(['after', result]));
  assert.equal(first.ended, true);
  await until(() => workers.length === 2 && workers[1].posted.length === 1);
  assert.equal(workers[1].posted[0].bytes, 'second story');
  assert.deepEqual(kept, []);
  workers[1].answer(0, 'answer to the second');
  await until(() => kept.length === 2);
  assert.deepEqual(kept, [['before', 'answer to the second'], ['after', 'answer to the second']]);
  assert.deepEqual(results, ['answer to the second']);
  // Once come, the answer is given at once; a new story waits again.
  assert.equal(await checker.answer(), 'answer to the second');
  checker.check('a', 'third story');
  let third = null;
  checker.answer().then((result) => { third = result; });
  await until(() => workers[1].posted.length === 2);
  assert.equal(third, null);
  workers[1].answer(0, 'a stale answer');
  await new Promise((resolve) => setImmediate(resolve));
  assert.equal(third, null);
  workers[1].answer(1, 'answer to the third');
  await until(() => third !== null);
  assert.equal(third, 'answer to the third');
});

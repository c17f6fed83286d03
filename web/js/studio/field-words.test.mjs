import assert from 'node:assert/strict';
import { test } from 'node:test';

import { wordsOf } from './field-words.js';

test('a value is named by its field\'s words, a text outside the records by its place', () => {
  const story = {
    fields: [{ name: 'description', label: 'What the player sees on arriving', hint: 'd' }],
    texts: ['one', 'two', 'look', 'shoot'].map((label) => ({ label, hint: label + '!' })),
    values: [
      { what: 'introduction line 1', x: -1, field: -1 },
      { what: 'introduction line 2', x: -1, field: -1 },
      { what: 'description', x: 0, field: 0 },
      { what: 'ending line 1', x: -1, field: -1 },
      { what: 'ending line 2', x: -1, field: -1 },
    ],
  };
  assert.deepEqual(story.values.map((v, i) => wordsOf(story, i).label),
    ['one', 'two', 'What the player sees on arriving', 'look', 'shoot']);
  // A text the engine gives no words for keeps its own name.
  story.values.push({ what: 'ending line 3', x: -1, field: -1 });
  assert.deepEqual(wordsOf(story, 5), { label: 'ending line 3', hint: '' });
});

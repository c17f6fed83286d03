// Where the Studio marks each finding in the file: the engine's byte offsets become places in
// the editor's text whatever the story's encoding, on the value the finding names, or on its
// whole line when the value is empty or the finding names none; and the summary line.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { byteToIndex, encodeStory } from '../text.js';
import { findingMarks, summaryText } from './findings.js';

// A story of `lines` in `encoding` with one value a line: value i is line i + 1 whole, of room
// (0, i) field 0, or of no room (x -1) for the first line.
const storyOf = (lines, encoding) => {
  const text = lines.join('\n') + '\n';
  const { bytes } = encodeStory(text, encoding);
  const values = [];
  let start = 0;
  lines.forEach((line, i) => {
    const end = start + encodeStory(line, encoding).bytes.length;
    const room = i > 0;
    values.push({ start, end, line: i + 1, x: room ? 0 : -1, y: i - 1, field: room ? 0 : -1 });
    start = end + 1;
  });
  return { text, bytes, story: { values } };
};

// The editor's line `number` of `text`: {from, to}.
const lineOf = (text) => (number) => {
  const starts = [0];
  for (let i = 0; i < text.length; i++) if (text[i] === '\n') starts.push(i + 1);
  const from = starts[number - 1];
  return { from, to: text.indexOf('\n', from) };
};

test('a finding marks the value it names, in characters of the text, whatever the encoding', () => {
  const lines = ['Ça commence ici', 'une pièce où l’on a froid 🥶', '', '7'];
  for (const encoding of ['utf-8', 'windows-1252']) {
    const shown = encoding === 'utf-8' ? lines : lines.map((l) => l.replace(/[’🥶]/g, ''));
    const { text, story } = storyOf(shown, encoding);
    const places = byteToIndex(text, encoding);
    const finding = (y, line) => ({ x: 0, y, field: 0, line, severity: 'warning', message: 'm' });
    const marks = findingMarks(story, [finding(0, 2), finding(2, 4)], (at) => places.at(at),
      lineOf(text));
    assert.deepEqual(marks.map(({ from, to }) => text.slice(from, to)), [shown[1], shown[3]],
      encoding);
    assert.deepEqual(marks[0], { from: text.indexOf(shown[1]), to: text.indexOf(shown[1]) +
      shown[1].length, severity: 'warning', message: 'm' });
  }
});

test('a finding on an empty value, or on no value, marks its whole line', () => {
  const { text, story } = storyOf(['Intro', 'room', 'key 7', 'last'], 'utf-8');
  // An empty value inside line 3, after "key ".
  story.values[2] = { ...story.values[2], start: 15, end: 15 };
  const places = byteToIndex(text, 'utf-8');
  const findings = [
    { x: 0, y: 1, field: 0, line: 3, severity: 'warning', message: 'empty value' },
    { x: -1, y: -1, field: -1, line: 4, severity: 'error', message: 'no value' },
    { x: 3, y: 3, field: 0, line: 2, severity: 'warning', message: 'a room with no value' },
  ];
  const marks = findingMarks(story, findings, (at) => places.at(at), lineOf(text));
  assert.deepEqual(marks.map(({ from, to, severity }) => [from, to, severity]),
    [[11, 16, 'warning'], [17, 21, 'error'], [6, 10, 'warning']]);
});

test('the summary says the refusal, the search\'s summary, or that the search goes on', () => {
  const quick = { refused: false, findings: [], stateLimit: 1000000 };
  assert.equal(summaryText(quick, null), 'Searching every game of the story…');
  assert.equal(summaryText(quick, null, 16384),
    'Searching every game of the story: 16,384 game states so far, of at most 1,000,000…');
  assert.equal(summaryText(quick, { summary: 'winnable in 22 commands', findings: [] }),
    'winnable in 22 commands');
  const refused = { refused: true, lines: 'Display.txt:3: error: x\nDisplay.txt:2: note: y\n',
    findings: [{ message: 'error: x' }, { message: 'y' }] };
  assert.equal(summaryText(refused, null), 'The game refuses this file: Display.txt:3: error: x');
});

test('a note is marked in the editor as information, the editor knowing no notes', () => {
  const { text, story } = storyOf(['Intro', 'room'], 'utf-8');
  const places = byteToIndex(text, 'utf-8');
  const note = { x: 0, y: 0, field: 0, line: 2, severity: 'note', message: 'advice' };
  const [mark] = findingMarks(story, [note], (at) => places.at(at), lineOf(text));
  assert.deepEqual(mark, { from: 6, to: 10, severity: 'info', message: 'advice' });
});

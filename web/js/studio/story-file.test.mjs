import assert from 'node:assert/strict';
import { test } from 'node:test';

import { decodeStory, encodeStory } from '../text.js';
import { STORY_LIMIT, lineEndOf, refusal } from './story-file.js';

const bytes = (...parts) => Uint8Array.from(parts.flatMap((p) =>
  (typeof p === 'string' ? [...Buffer.from(p, 'latin1')] : p)));

test('a story file comes back from the editor\'s text byte for byte', () => {
  const cases = {
    'LF with a final line end': bytes('Intro\nline 2\n'),
    'CRLF with a final line end': bytes('Intro\r\nline 2\r\n'),
    'no final line end': bytes('Intro\nline 2'),
    'mixed line ends and a lone CR': bytes('a\r\nb\nc\rd\n'),
    'a windows-1252 byte': bytes('Caf', [0xe9], '\r\n'),
    'the bytes windows-1252 leaves undefined': bytes('x', [0x81, 0x8d, 0x8f, 0x90, 0x9d], '\n'),
    'UTF-8 with a byte order mark': bytes([0xef, 0xbb, 0xbf], 'Caf', [0xc3, 0xa9], '\n'),
  };
  for (const [what, story] of Object.entries(cases)) {
    const { text, encoding } = decodeStory(story);
    assert.deepEqual(encodeStory(text, encoding).bytes, story, what);
  }
});

test('the editor writes CR LF only where every line end is CR LF', () => {
  assert.equal(lineEndOf('a\r\nb\r\n'), '\r\n');
  assert.equal(lineEndOf('a\r\nb'), '\r\n');
  assert.equal(lineEndOf('a\nb\n'), '\n');
  assert.equal(lineEndOf('no line end'), '\n');
  assert.equal(lineEndOf('a\r\nb\n'), '\n', 'mixed');
  assert.equal(lineEndOf('a\r\nb\rc\r\n'), '\n', 'a lone CR');
});

test('a file that is not text, or too large, is refused with its reason', () => {
  assert.equal(refusal(bytes('Intro\r\n\t\x0b\x0c\x1b[1mbold\n', [0xe9, 0x81]), 'a.txt'), null);
  assert.equal(refusal(bytes('PNG', [0], 'x'), 'binary.bin'),
    'binary.bin is not a text file (byte 4 is 0x00), so it is not a story. Nothing was opened.');
  assert.match(refusal(bytes('text', [0x01]), 'b'), /^b is not a text file \(byte 5 is 0x01\)/);
  assert.match(refusal(bytes('text', [0x7f]), 'c'), /byte 5 is 0x7f/);
  assert.equal(refusal(new Uint8Array(STORY_LIMIT).fill(0x41), 'fits.txt'), null);
  assert.equal(refusal(new Uint8Array(STORY_LIMIT + 1).fill(0x41), 'big.txt'),
    'big.txt is 2.0 MB: the Studio holds story files of at most 2.0 MB. Nothing was opened.');
});

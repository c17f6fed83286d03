// What the Studio takes for a story file before it replaces anything, and how the file's own line
// ends stay as they were. Whether the story is one the game plays is the engine's to say; this
// only keeps out what no editor can hold: a file that is not text, or one too large.

import { LINK_LIMIT } from '../share.js';

// The largest story file the Studio holds, in bytes: as large as the longest link to a story, so
// that every story it holds can be shared.
export const STORY_LIMIT = LINK_LIMIT;

// Control bytes that stand in text files: tab, line feed, vertical tab, form feed, carriage
// return and escape (for coloured text). Any other one below a space, or DEL, marks a file that
// is not text.
const TEXT_CONTROLS = new Set([0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x1b]);

const megabytes = (size) => `${(size / 1e6).toFixed(1)} MB`;

// Why the file `name` holding `bytes` cannot be opened as a story, or null when it can.
export const refusal = (bytes, name) => {
  if (bytes.length > STORY_LIMIT) {
    return `${name} is ${megabytes(bytes.length)}: the Studio holds story files of at most ` +
      `${megabytes(STORY_LIMIT)}. Nothing was opened.`;
  }
  const at = bytes.findIndex((b) => (b < 0x20 && !TEXT_CONTROLS.has(b)) || b === 0x7f);
  if (at >= 0) {
    const byte = bytes[at].toString(16).padStart(2, '0');
    return `${name} is not a text file (byte ${at + 1} is 0x${byte}), so it is not a story. ` +
      'Nothing was opened.';
  }
  return null;
};

// The line end the editor writes in `text`: '\r\n' when every line end of it is CR LF (and it has
// one), else '\n'; with '\n', any carriage return stays a character of its line.
export const lineEndOf = (text) => {
  const crlf = text.split('\r\n').length - 1;
  if (crlf === 0) return '\n';
  const lf = text.split('\n').length - 1;
  const cr = text.split('\r').length - 1;
  return crlf === lf && crlf === cr ? '\r\n' : '\n';
};

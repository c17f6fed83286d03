// How the page reads a story's bytes and the engine's: as UTF-8 when they are valid UTF-8, else
// each byte as its windows-1252 character.

export const isUtf8 = (bytes) => {
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return true;
  } catch (e) {
    return false;
  }
};

// The encoding in which the page shows text that belongs with `bytes`.
export const encodingOf = (bytes) => (isUtf8(bytes) ? 'utf-8' : 'windows-1252');

// The windows-1252 byte of each character that decodes from one, for encodeStory.
let windowsBytes = null;
const windowsByteOf = () => {
  if (!windowsBytes) {
    const all = new TextDecoder('windows-1252').decode(Uint8Array.from({ length: 256 }, (_, b) => b));
    windowsBytes = new Map([...all].map((c, b) => [c, b]));
  }
  return windowsBytes;
};

// A story's bytes as text for an editor: {text, encoding}, in the encoding the page shows it in.
export const decodeStory = (bytes) => {
  const encoding = encodingOf(bytes);
  // A byte order mark stays in the text, so that the file's bytes come back whole.
  return { text: new TextDecoder(encoding, { ignoreBOM: true }).decode(bytes), encoding };
};

// The bytes of `text` in `encoding`; a windows-1252 text holding a character that encoding lacks
// is written as UTF-8: {bytes, encoding}.
export const encodeStory = (text, encoding) => {
  if (encoding === 'windows-1252') {
    const byteOf = windowsByteOf();
    const bytes = new Uint8Array(text.length);
    let i = 0;
    for (const c of text) {
      const b = byteOf.get(c);
      if (b === undefined) return { bytes: new TextEncoder().encode(text), encoding: 'utf-8' };
      bytes[i++] = b;
    }
    return { bytes: bytes.subarray(0, i), encoding };
  }
  return { bytes: new TextEncoder().encode(text), encoding: 'utf-8' };
};

// For `text` in `encoding`, the index in the string of each byte offset of its bytes (an array
// one longer than the bytes): byte offsets from the engine become places in the editor.
export const byteToIndex = (text, encoding) => {
  if (encoding === 'windows-1252') return { at: (offset) => offset };
  const starts = [];
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    const size = c < 0x80 ? 1 : c < 0x800 ? 2 : c >= 0xd800 && c < 0xdc00 ? 4 : 3;
    for (let k = 0; k < size; k++) starts.push(i);
    if (size === 4) i++;
  }
  starts.push(text.length);
  return { at: (offset) => starts[Math.min(offset, starts.length - 1)] };
};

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

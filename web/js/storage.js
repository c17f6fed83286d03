// What the browser's storage keeps: the lines typed in the game of each story, and the name of
// each story the player opened. Storage may be full or refused; nothing here throws.

// A short name for a story's bytes, under which its typed lines are kept.
const storyKey = (bytes) => {
  let hash = 0x811c9dc5;
  for (let i = 0; i < bytes.length; i++) hash = Math.imul(hash ^ bytes[i], 0x01000193);
  return 'derelict.lines.' + (hash >>> 0).toString(16) + '.' + bytes.length;
};

// Where the name of an opened story is kept, beside its typed lines.
const nameKey = (bytes) => storyKey(bytes).replace('.lines.', '.name.');

// The lines kept for the story `bytes`, or none.
export const loadLines = (bytes) => {
  try {
    const kept = JSON.parse(localStorage.getItem(storyKey(bytes)) || '[]');
    return Array.isArray(kept) ? kept.filter((line) => typeof line === 'string') : [];
  } catch (e) {
    return [];
  }
};

// Keeps `lines` as the game of the story `bytes`; storage full or refused: the game goes on,
// only a reload will not resume it.
export const saveLines = (bytes, lines) => {
  try {
    localStorage.setItem(storyKey(bytes), JSON.stringify(lines));
  } catch (e) {
    // Nothing kept.
  }
};

// Forgets the game of the story `bytes`.
export const forgetLines = (bytes) => {
  try {
    localStorage.removeItem(storyKey(bytes));
  } catch (e) {
    // No storage here: nothing was kept.
  }
};

// The name the player's file of the story `bytes` had, or null.
export const loadName = (bytes) => {
  try {
    return localStorage.getItem(nameKey(bytes));
  } catch (e) {
    return null;
  }
};

export const saveName = (bytes, name) => {
  try {
    localStorage.setItem(nameKey(bytes), name);
  } catch (e) {
    // No storage here: a reload names the story as the game does.
  }
};

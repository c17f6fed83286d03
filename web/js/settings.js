// The player's choices of how the page looks, kept in the browser's storage under `derelict.KEY`
// (a string each). Storage may be refused: a choice then lasts as long as the page.

const PREFIX = 'derelict.';
const held = new Map();

// The choice kept under `key`, or `fallback` when none is.
export const choice = (key, fallback) => {
  if (held.has(key)) return held.get(key);
  try {
    const kept = localStorage.getItem(PREFIX + key);
    return kept === null ? fallback : kept;
  } catch (e) {
    return fallback;
  }
};

// Keeps `value` as the choice under `key`.
export const keepChoice = (key, value) => {
  held.set(key, value);
  try {
    localStorage.setItem(PREFIX + key, value);
  } catch (e) {
    // No storage here: the choice holds until the page is left.
  }
};

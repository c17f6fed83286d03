// What the browser's storage keeps: the game of each story the player played (the lines typed in
// it) and the name of a story the player opened. Storage may be full or refused: nothing here
// throws, and a game that could not be kept whole says so when it is resumed.
//
// A game is kept under `derelict.game.ID` (its record: when it was last played, the story's name,
// how many lines are kept, their size, and whether they are the whole game) and its lines in
// chunks of CHUNK_LINES under `derelict.game.ID.N`, so that a command rewrites only the last
// chunk. The games of the STORIES most recently played stories are kept, within BUDGET characters
// in all; a game larger than GAME_LIMIT is not kept further, so one huge line never evicts the
// games of other stories.

export const STORIES = 8;
export const BUDGET = 2500000;
export const GAME_LIMIT = 1000000;
const CHUNK_LINES = 64;
const PREFIX = 'derelict.game.';
// Where an older page kept a story's lines and name.
const OLD_LINES = 'derelict.lines.';
const OLD_NAME = 'derelict.name.';
// Where a story too large for a link is named, for the reload that cannot bring it back.
const UNLINKED = 'derelict.unlinked';
// The name of the story last chosen on the shelf, played again on the next visit.
const CHOSEN = 'derelict.shelf.chosen';

const get = (key) => {
  try {
    return localStorage.getItem(key);
  } catch (e) {
    return null;
  }
};
const remove = (key) => {
  try {
    localStorage.removeItem(key);
  } catch (e) {
    // No storage here.
  }
};
const parse = (text, fallback) => {
  try {
    return text === null ? fallback : JSON.parse(text);
  } catch (e) {
    return fallback;
  }
};
const keys = () => {
  try {
    return Object.keys(localStorage);
  } catch (e) {
    return [];
  }
};

// A short name for a story's bytes.
const storyId = (bytes) => {
  let hash = 0x811c9dc5;
  for (let i = 0; i < bytes.length; i++) hash = Math.imul(hash ^ bytes[i], 0x01000193);
  return (hash >>> 0).toString(16) + '.' + bytes.length;
};

const chunkKey = (id, n) => `${PREFIX}${id}.${n}`;

// Forgets every kept line of the game `id` and its record.
const forget = (id, record) => {
  const chunks = Math.ceil(((record && record.count) || 0) / CHUNK_LINES);
  for (let n = 0; n < chunks; n++) remove(chunkKey(id, n));
  remove(PREFIX + id);
};

// Every kept game but `id`, the least recently played first.
const otherGames = (id) => keys()
  .filter((key) => key.startsWith(PREFIX) && key.split('.').length === 4 && key !== PREFIX + id)
  .map((key) => ({ id: key.slice(PREFIX.length), record: parse(get(key), {}) }))
  .sort((a, b) => (a.record.used || 0) - (b.record.used || 0));

// The game of one story, as kept in storage.
export class Game {
  // Reads what is kept of the game of the story `bytes`, keeping the games of the most recent
  // stories within the budget: `lines`, the lines kept, `complete`, false when they are not the
  // whole game that was played, `name`, the story's name or null, and `authorShown`, whether the
  // player shows the author's view of it.
  constructor(bytes) {
    this.id = storyId(bytes);
    const record = parse(get(PREFIX + this.id), null);
    this.lines = [];
    this.sizes = [];
    this.saved = 0;
    this.whole = true;
    this.complete = true;
    this.name = null;
    this.authorShown = false;
    if (record) {
      const chunks = Math.ceil((record.count || 0) / CHUNK_LINES);
      for (let n = 0; n < chunks; n++) {
        const text = get(chunkKey(this.id, n)) || '[]';
        const chunk = parse(text, []);
        this.sizes.push(text.length);
        this.lines.push(...(Array.isArray(chunk) ? chunk : []));
      }
      this.lines = this.lines.filter((line) => typeof line === 'string').slice(0, record.count);
      this.complete = record.complete !== false && this.lines.length === record.count;
      this.name = typeof record.name === 'string' ? record.name : null;
      this.authorShown = record.author === true;
      this.saved = this.lines.length;
    } else {
      this.migrate();
    }
    this.cleanUp();
    this.writeRecord();
  }

  // Takes over the game an older page kept for this story.
  migrate() {
    const kept = parse(get(OLD_LINES + this.id), []);
    this.lines = Array.isArray(kept) ? kept.filter((line) => typeof line === 'string') : [];
    this.name = get(OLD_NAME + this.id);
    if (this.lines.length) this.save(this.lines);
  }

  size() {
    return this.sizes.reduce((sum, size) => sum + size, 0);
  }

  // Forgets the games of all but the STORIES - 1 other most recent stories and, oldest first,
  // those that do not fit in the budget beside this one; and what older pages kept.
  cleanUp() {
    for (const key of keys()) {
      if (key.startsWith(OLD_LINES) || key.startsWith(OLD_NAME)) remove(key);
    }
    const others = otherGames(this.id).reverse();
    let size = this.size();
    others.forEach(({ id, record }, at) => {
      size += record.size || 0;
      if (at >= STORIES - 1 || size > BUDGET) forget(id, record);
    });
  }

  writeRecord() {
    const record = { used: Date.now(), name: this.name, count: this.saved, size: this.size(),
      complete: this.whole, author: this.authorShown };
    try {
      localStorage.setItem(PREFIX + this.id, JSON.stringify(record));
      return true;
    } catch (e) {
      return false;
    }
  }

  // Names the story, for a reload.
  setName(name) {
    this.name = name;
    this.writeRecord();
  }

  // Keeps whether the player shows the author's view of this story.
  setAuthorShown(shown) {
    this.authorShown = shown;
    this.writeRecord();
  }

  // Forgets the game: a new game of the same story starts.
  restart() {
    forget(this.id, { count: Math.max(this.saved, this.lines.length) });
    this.lines = [];
    this.sizes = [];
    this.saved = 0;
    this.complete = true;
    this.whole = true;
    this.writeRecord();
  }

  // Writes chunk `n` of `lines`; when storage is full, forgets the least recently played other
  // game and tries again, as long as this game stays within GAME_LIMIT.
  writeChunk(lines, n) {
    const text = JSON.stringify(lines.slice(n * CHUNK_LINES, (n + 1) * CHUNK_LINES));
    const size = this.size() - (this.sizes[n] || 0) + text.length;
    if (size > GAME_LIMIT) {
      this.tooLarge = true;
      return false;
    }
    let others = null;
    for (;;) {
      try {
        localStorage.setItem(chunkKey(this.id, n), text);
        this.sizes[n] = text.length;
        return true;
      } catch (e) {
        others = others || otherGames(this.id);
        const oldest = others.shift();
        if (!oldest) return false;
        forget(oldest.id, oldest.record);
      }
    }
  }

  // Keeps `lines`, the lines typed in this game so far (the lines kept before are their start).
  // Returns null when they are kept, else why not, for the player.
  save(lines) {
    this.lines = lines;
    const first = Math.floor(this.saved / CHUNK_LINES);
    const last = Math.ceil(lines.length / CHUNK_LINES) - 1;
    let kept = true;
    this.tooLarge = false;
    for (let n = first; n <= last && kept; n++) {
      kept = this.writeChunk(lines, n);
      if (kept) this.saved = Math.min(lines.length, (n + 1) * CHUNK_LINES);
    }
    this.whole = kept;
    if (!this.writeRecord() && !kept) {
      // Not even the record fits: the kept lines make room for a record that says so.
      forget(this.id, { count: lines.length });
      this.saved = 0;
      this.sizes = [];
      this.writeRecord();
    }
    if (kept) return null;
    return this.tooLarge ?
      'This game is too large for the browser\'s storage: it goes on, but a reload will go ' +
        'back to an earlier move.' :
      'The browser\'s storage is full: this game goes on, but a reload will go back to an ' +
        'earlier move.';
  }
}

// Notes that the opened story `name` is too large for a link, so that the reload that cannot
// bring it back says so; null clears the note.
export const noteUnlinked = (name) => {
  try {
    if (name === null) sessionStorage.removeItem(UNLINKED);
    else sessionStorage.setItem(UNLINKED, name);
  } catch (e) {
    // No storage here: the reload cannot say so.
  }
};

// The name noted by noteUnlinked, once; null when there is none.
export const takeUnlinked = () => {
  try {
    const name = sessionStorage.getItem(UNLINKED);
    sessionStorage.removeItem(UNLINKED);
    return name;
  } catch (e) {
    return null;
  }
};

// The name of the story last chosen on the shelf; null when none was.
export const chosenStory = () => get(CHOSEN);

// Notes that the player chose the shelf's story `name`.
export const chooseStory = (name) => {
  try {
    localStorage.setItem(CHOSEN, name);
  } catch (e) {
    // No storage here: the next visit plays the shelf's first story.
  }
};

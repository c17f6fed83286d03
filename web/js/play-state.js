// The play page's state: the engine, the story being played and its kept game, the shelf, and the
// lines of the game: those it has taken, those typed before it could take them, and where the
// command line's walk through them (the arrow keys) stands.

export class PlayState {
  constructor(shippedStory) {
    this.engine = null;   // the game engine's binding, once loaded
    this.story = null;    // {bytes, opened, accepted, name, link}: the story being played
    this.game = null;     // what storage keeps of its game (storage.js)
    this.shelf = [];      // the stories on the shelf (shelf.js)
    this.shelfFile = shippedStory;  // the shelf's story played when the player opened none
    this.shelfBytes = new Map();    // the shelf's stories fetched so far, by file
    this.lines = [];      // the lines the game has taken in this game
    this.pending = [];    // lines typed before the game could take them
    this.historyIndex = 0;  // where the walk through the history stands in lines and pending
    this.draft = '';      // what the command line held before the walk left it
  }

  // True once a game can take lines: the engine is loaded and a story is played.
  get ready() {
    return this.engine !== null && this.story !== null;
  }

  // A new game: it has taken no line yet.
  restart() {
    this.lines = [];
  }

  // Notes the line typed: it waits until the game takes it (takePending).
  type(line) {
    this.pending.push(line);
  }

  // The lines typed and not taken yet, in order; none waits afterwards.
  takePending() {
    const typed = this.pending;
    this.pending = [];
    return typed;
  }

  // Notes that the game took `line`.
  took(line) {
    this.lines.push(line);
  }

  // The walk through the history starts again after the last line.
  walkToEnd() {
    this.historyIndex = this.lines.length + this.pending.length;
  }

  // One step of the walk through the lines taken and typed, back (`back`) or on, from the command
  // line holding `current`: the line to show, the draft it held before the walk left it past the
  // last line, or null when the walk cannot go that way (and stays where it was).
  walk(back, current) {
    const typed = this.lines.concat(this.pending);
    if (this.historyIndex === typed.length) this.draft = current;
    const next = this.historyIndex + (back ? -1 : 1);
    if (next < 0 || next > typed.length) return null;
    this.historyIndex = next;
    return next === typed.length ? this.draft : typed[next];
  }
}

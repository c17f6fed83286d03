// The play-test: the story being written, played by the engine in the game's own transcript and
// status line, from its start or from a room in a state the author chose (start-state.js); the
// walkthrough typed into it one line at a time. The map shows the rooms visited; a room of the
// map, or a line of the transcript, leads back to the room's form and the value that printed it.
// Replay plays the same typed lines again, from the same start, on the story as it now stands,
// and marks the first line of the transcript that differs from the run before.

import { showMap } from '../map.js';
import { GAME_ENDED } from '../page.js';
import { showStatus } from '../status.js';
import { Transcript } from '../transcript.js';
import { describeState } from './start-state.js';

// The pause between two lines of the walkthrough, in ms, so that the author can follow.
const WALK_PAUSE = 150;

// The text of a transcript's line, short enough for a sentence.
const quoted = (line) => {
  if (line === undefined) return 'no line (the transcript ended before it)';
  const shown = line.length > 70 ? line.slice(0, 69) + '…' : line;
  return `“${shown}”`;
};

export class PlayTest {
  // `view`: {transcript, status, form, input, ended, endedText} elements of the play view, and
  // where the Studio has them {map, visited, note, replay, replayNote}. `author`: {story() (the
  // engine's studioValues of the story), wrap(text) (the text as the game prints it),
  // showValue(index) (shows the story's value `index` in the form and the file)}.
  constructor(engine, view, author = null) {
    this.engine = engine;
    this.view = view;
    this.author = author;
    this.transcript = new Transcript(view.transcript);
    this.walking = 0;
    this.encoder = new TextEncoder();
    this.run = null;    // the run shown: {state (null from the start), lines typed}
    this.here = null;   // the room stood in, {x, y}, or null at the introduction
    this.visited = [];  // the rooms visited, in the order first visited
    view.form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.type(view.input.value);
      view.input.value = '';
    });
    if (author) {
      // Not when the click ends a selection of text, to copy it.
      view.transcript.addEventListener('click', (event) => {
        if (getSelection().isCollapsed) this.showLineOf(event.target);
      });
      view.transcript.addEventListener('keydown', (event) => this.keyInTranscript(event));
      if (view.map) {
        view.map.addEventListener('click', (event) => {
          const cell = event.target.closest('.room.visited');
          if (cell) this.showRoom(+cell.dataset.x, +cell.dataset.y);
        });
      }
    }
  }

  // Starts a game of the story `bytes`: from its start, or from `state` (Engine.loadAt).
  start(bytes, state = null) {
    this.walking++;
    this.transcript.clear(bytes);
    this.run = { state, lines: [] };
    this.visited = [];
    const loaded = state ? this.engine.loadAt(bytes, state) : this.engine.load(bytes);
    this.playing = loaded.accepted;
    this.here = state && loaded.accepted ? { x: state.x, y: state.y } : null;
    this.appendOutput(loaded.output, loaded.marks);
    if (this.view.note) {
      this.view.note.textContent = !this.playing ? '' : state ?
        describeState(this.author.story(), state) :
        'Started at the introduction, with the pack every game starts with.';
    }
    if (this.view.replayNote) this.view.replayNote.textContent = '';
    this.show();
  }

  show() {
    const over = this.engine.over();
    const state = this.playing && !over ? this.engine.state() : null;
    showStatus(this.view.status, state);
    this.view.ended.hidden = !over;
    this.view.endedText.textContent = !over ? '' : this.playing ? GAME_ENDED :
      'The game cannot play this story: the findings say why.';
    if (this.view.map) this.showMap(state);
    if (this.view.replay) this.view.replay.disabled = !this.run;
    this.transcript.scrollToEnd();
  }

  // The map of the rooms visited, the room stood in marked, and the list of the rooms visited
  // (buttons that show each in the form); both stay as they were once the game has ended.
  showMap(state) {
    if (!state && !this.engine.over()) {
      showMap(this.view.map, null);
      this.view.visited.replaceChildren();
      return;
    }
    if (!state) return;
    showMap(this.view.map, state);
    for (const cell of this.view.map.children) {
      cell.title = cell.classList.contains('visited') ?
        `Room [${cell.dataset.x}][${cell.dataset.y}]: click to edit it` : '';
    }
    const { map } = state;
    const all = [];
    for (let y = 0; y < map.height; y++) {
      for (let x = 0; x < map.width; x++) if (state.rooms[map.cell(x, y)]) all.push([x, y]);
    }
    for (const [x, y] of all) {
      if (!this.visited.some(([vx, vy]) => vx === x && vy === y)) this.visited.push([x, y]);
    }
    this.view.visited.replaceChildren(...this.visited.map(([x, y]) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = `[${x}][${y}]` + (x === state.x && y === state.y ? ' (here)' : '');
      button.setAttribute('aria-label', `Edit room [${x}][${y}]` +
        (x === state.x && y === state.y ? ', where the player stands' : ''));
      button.addEventListener('click', () => this.showRoom(x, y));
      const item = document.createElement('li');
      item.append(button);
      return item;
    }));
  }

  // Appends what the game wrote; its blocks are marked with the room stood in.
  appendOutput(bytes, marks) {
    this.transcript.appendOutput(bytes, marks);
    this.markBlocks();
  }

  // Marks the transcript's blocks not marked yet with the room stood in (none before it). In the
  // Studio, a block that leads to what printed it (a text of the story, or a room) is a button,
  // reached from the transcript with the arrow keys.
  markBlocks() {
    for (const block of this.view.transcript.querySelectorAll(':scope > div > *')) {
      if (block.dataset.x !== undefined) continue;
      block.dataset.x = this.here ? this.here.x : -1;
      block.dataset.y = this.here ? this.here.y : -1;
      // What the game wrote in it, a prompt and a typed line aside.
      const said = [...block.childNodes].filter((node) => !node.classList ||
        !node.classList.contains('echo')).map((node) => node.textContent).join('');
      if (this.author && /\w/.test(said) &&
        (this.here || block.classList.contains('prose'))) {
        block.classList.add('line');
        block.setAttribute('role', 'button');
        block.tabIndex = -1;
      }
    }
  }

  // The keys of the transcript: the arrow keys, Home and End move among its lines, from the
  // transcript itself too; Enter or Space on a line shows what printed it.
  keyInTranscript(event) {
    const lines = [...this.view.transcript.querySelectorAll('.line')];
    const at = lines.indexOf(event.target);
    const to = {
      ArrowDown: at + 1, ArrowUp: at < 0 ? lines.length - 1 : at - 1,
      Home: 0, End: lines.length - 1,
    }[event.key];
    if (to !== undefined && lines.length) {
      event.preventDefault();
      lines[Math.max(0, Math.min(lines.length - 1, to))].focus();
    } else if ((event.key === 'Enter' || event.key === ' ') && at >= 0) {
      event.preventDefault();
      this.showLineOf(event.target);
    }
  }

  // Plays one typed line, echoed as a terminal echoes it; not once the game is over.
  type(line) {
    if (this.engine.over()) return;
    const bytes = this.encoder.encode(line);
    this.run.lines.push(line);
    this.transcript.appendEcho(line, bytes);
    this.markBlocks();
    const { bytes: output, marks } = this.engine.play(bytes);
    const state = this.engine.state();
    if (state.x >= 0) this.here = { x: state.x, y: state.y };
    this.appendOutput(output, marks);
    this.show();
  }

  // Types `lines` into the game one at a time, as a player would; a new game stops it.
  walk(lines) {
    const walk = ++this.walking;
    const next = (at) => {
      if (walk !== this.walking || at >= lines.length || this.engine.over()) return;
      this.view.input.value = lines[at];
      this.view.form.requestSubmit();
      setTimeout(() => next(at + 1), WALK_PAUSE);
    };
    next(0);
  }

  stop() {
    this.walking++;
  }

  // Plays the run shown again on the story `bytes`, from the same start with the same typed
  // lines, and says where its transcript first differs from the run before.
  replay(bytes) {
    if (!this.run) return;
    const { state, lines } = this.run;
    const before = this.view.transcript.textContent.split('\n');
    this.start(bytes, state);
    for (const line of lines) {
      if (this.engine.over()) break;
      this.type(line);
    }
    const after = this.view.transcript.textContent.split('\n');
    let at = 0;
    while (at < before.length && at < after.length && before[at] === after[at]) at++;
    const note = this.view.replayNote;
    if (at === before.length && at === after.length) {
      note.textContent = `Replayed ${lines.length} typed lines: the transcript is the same as ` +
        'the last run\'s.';
      return;
    }
    note.textContent = `Replayed ${lines.length} typed lines: line ${at + 1} of the transcript ` +
      `is the first that differs from the last run. It was ${quoted(before[at])}; it is now ` +
      `${quoted(after[at])}.`;
    const block = this.blockAtLine(at);
    if (block) {
      block.classList.add('changed');
      // Scrolled into the middle of the transcript, the page itself staying where it is.
      const transcript = this.view.transcript;
      transcript.scrollTop += block.getBoundingClientRect().top -
        transcript.getBoundingClientRect().top - transcript.clientHeight / 3;
    }
  }

  // The transcript's block holding line `line` (from 0) of its text.
  blockAtLine(line) {
    let lines = 0;
    for (const block of this.view.transcript.querySelectorAll(':scope > div > *')) {
      lines += (block.textContent.match(/\n/g) || []).length;
      if (lines > line) return block;
    }
    return null;
  }

  // Shows in the form and the file the room (x, y): its description.
  showRoom(x, y) {
    const story = this.author.story();
    const at = story.values.findIndex((v) => v.x === x && v.y === y && v.kind === 'text');
    if (at >= 0) this.author.showValue(at);
  }

  // Shows in the form and the file what printed the transcript's element `target`: the text of
  // the room (or of the introduction or an ending) that the game printed there, else the room.
  showLineOf(target) {
    const block = target.closest('[data-x]');
    if (!block || !this.view.transcript.contains(block)) return;
    const x = +block.dataset.x;
    const y = +block.dataset.y;
    const story = this.author.story();
    const printed = block.textContent.replace(/\s+$/, '');
    if (block.classList.contains('prose') && printed) {
      const at = story.values.findIndex((v) => v.kind === 'text' &&
        ((v.x === x && v.y === y) || v.x < 0) &&
        this.author.wrap(v.value).replace(/\s+$/, '') === printed);
      if (at >= 0) {
        this.author.showValue(at);
        return;
      }
    }
    if (x >= 0) this.showRoom(x, y);
  }
}

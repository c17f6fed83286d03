// The play-test: the story being written, played by the engine in the game's own transcript and
// status line; the walkthrough typed into it one line at a time.

import { showStatus } from '../status.js';
import { Transcript } from '../transcript.js';

// The pause between two lines of the walkthrough, in ms, so that the author can follow.
const WALK_PAUSE = 150;

export class PlayTest {
  // `view`: {transcript, status, form, input, ended, endedText} elements of the play view.
  constructor(engine, view) {
    this.engine = engine;
    this.view = view;
    this.transcript = new Transcript(view.transcript);
    this.walking = 0;
    this.encoder = new TextEncoder();
    view.form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.type(view.input.value);
      view.input.value = '';
    });
  }

  // Starts a game of the story `bytes`.
  start(bytes) {
    this.walking++;
    this.transcript.clear(bytes);
    const loaded = this.engine.load(bytes);
    this.playing = loaded.accepted;
    this.transcript.appendOutput(loaded.output);
    this.show();
  }

  show() {
    const over = this.engine.over();
    showStatus(this.view.status, this.playing && !over ? this.engine.state() : null);
    this.view.ended.hidden = !over;
    this.view.endedText.textContent = !over ? '' : this.playing ? 'The game has ended.' :
      'The game cannot play this story: the findings say why.';
    this.transcript.scrollToEnd();
  }

  // Plays one typed line, echoed as a terminal echoes it; not once the game is over.
  type(line) {
    if (this.engine.over()) return;
    const bytes = this.encoder.encode(line);
    this.transcript.appendEcho(line, bytes);
    this.transcript.appendOutput(this.engine.feed(bytes));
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
}

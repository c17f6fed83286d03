// storycheck's search, run off the page's thread: a Worker running the engine (check-worker.js)
// searches every game of a story. A search whose story has changed since is abandoned: its
// worker is ended and a new one takes the new story.

// How long the text must rest before a search starts, in ms: a burst of keystrokes starts one.
const REST = 30;

export class Checker {
  // `onProgress(states)` is told how far a long search has come; `onResult(bytes)` gets the
  // engine's answer (studioCheck's JSON) for the last story asked about.
  constructor(onProgress, onResult) {
    this.onProgress = onProgress;
    this.onResult = onResult;
    this.worker = null;
    this.busy = false;
    this.asked = 0;
    this.timer = 0;
    this.answered = null;  // the answer for the last story asked about, once it has come
    this.waiting = [];     // the resolvers of answer()'s promises not yet kept
  }

  // A promise of the engine's answer (as onResult gets it) for the last story asked about when
  // the answer comes: for a story asked about later, meanwhile, the answer for that one.
  answer() {
    if (this.answered !== null) return Promise.resolve(this.answered);
    return new Promise((resolve) => this.waiting.push(resolve));
  }

  // Searches the story `bytes` named by the bytes `name`, abandoning any search under way.
  check(name, bytes) {
    clearTimeout(this.timer);
    this.answered = null;
    const id = ++this.asked;
    if (this.busy) {
      this.worker.terminate();
      this.worker = null;
      this.busy = false;
    }
    this.timer = setTimeout(() => this.start(id, name, bytes), REST);
  }

  start(id, name, bytes) {
    if (!this.worker) {
      this.worker = new Worker('studio-check.js');
      this.worker.onmessage = ({ data }) => {
        if (data.id !== this.asked) return;
        if (data.progress !== undefined) {
          this.onProgress(data.progress);
        } else {
          this.busy = false;
          this.answered = data.result;
          this.onResult(data.result);
          for (const resolve of this.waiting.splice(0)) resolve(data.result);
        }
      };
    }
    this.busy = true;
    this.worker.postMessage({ id, name, bytes });
  }
}

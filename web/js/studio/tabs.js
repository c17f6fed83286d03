// Two tabs, one truth: which tab edits a draft, and word of every change between the tabs of the
// site. One tab at a time holds a draft (a Web Lock named after it, let go when the tab closes);
// another tab shows it read-only and can take it over, and the tab it is taken from is told. Each
// write, rename, delete or addition is announced to the other tabs (a BroadcastChannel).

const CHANNEL = 'derelict-drafts';
const LOCK = 'derelict-draft.';

export class Tabs {
  // `onLost(id)`: another tab took over the draft `id` held here; `onNews(message)`: another tab
  // announced `message` ({what, id, revision}).
  constructor(onLost, onNews) {
    this.onLost = onLost;
    this.held = null;
    this.channel = 'BroadcastChannel' in self ? new BroadcastChannel(CHANNEL) : null;
    if (this.channel) this.channel.onmessage = ({ data }) => onNews(data);
  }

  // Tells the other tabs of `message`.
  announce(message) {
    if (this.channel) this.channel.postMessage(message);
  }

  // Holds the draft `id` for this tab, letting go of any other it held: resolves to true when
  // this tab now edits it, false when another tab does. With `takeOver`, takes it from that tab.
  hold(id, takeOver = false) {
    this.release();
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      let release;
      const kept = new Promise((r) => { release = r; });
      const held = { id, release };
      navigator.locks.request(LOCK + id, takeOver ? { steal: true } : { ifAvailable: true },
        (lock) => {
          if (!lock) {
            resolve(false);
            return null;
          }
          this.held = held;
          resolve(true);
          return kept;
        }).catch(() => {
        // Taken over by another tab.
        if (this.held === held) {
          this.held = null;
          this.onLost(id);
        }
      });
    });
  }

  // Lets go of the draft held here, if any.
  release() {
    if (this.held) {
      this.held.release();
      this.held = null;
    }
  }
}

// The Studio's shelf of drafts, kept in the browser's IndexedDB: every draft the author has not
// deleted, up to the browser's quota for the site, none ever evicted. A draft is a record
// {id, name, bytes, changed, revision, handle}: the file's own bytes, the time of their last
// change (ms), how many times they were written, and the handle of the file on disk it was opened
// from, where the browser gives one (null else). A write names the revision it was made from, so
// that two tabs never overwrite each other: a draft written since in another tab is not replaced.
// Every operation returns a promise; a full store rejects it with an error named
// 'QuotaExceededError' and leaves every draft kept before as it was.

import { SHIPPED_STORY } from '../page.js';

const DATABASE = 'derelict-studio';
const DRAFTS = 'drafts';
// Where the Studio before this one kept its drafts: `derelict.draft.ID` ({used, name, text}),
// and the id of the last one written under `derelict.draft`.
const OLD_DRAFT = 'derelict.draft';

const done = (request) => new Promise((resolve, reject) => {
  request.onsuccess = () => resolve(request.result);
  request.onerror = () => reject(request.error);
});

const finished = (transaction) => new Promise((resolve, reject) => {
  transaction.oncomplete = () => resolve();
  transaction.onerror = () => reject(transaction.error);
  transaction.onabort = () => reject(transaction.error ||
    new DOMException('The drafts were not written.', 'AbortError'));
});

export const newId = () => Date.now().toString(36) + Math.random().toString(36).slice(2, 8);

export class DraftStore {
  // The shelf; rejects when the browser keeps no IndexedDB for the page (some private windows).
  static async open() {
    const request = indexedDB.open(DATABASE, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(DRAFTS, { keyPath: 'id' });
    return new DraftStore(await done(request));
  }

  constructor(db) {
    this.db = db;
  }

  // Runs `work(store)` in one transaction; resolves to what it returns once the transaction has
  // been written.
  async run(mode, work) {
    const transaction = this.db.transaction(DRAFTS, mode);
    const ending = finished(transaction);
    let result;
    try {
      result = await work(transaction.objectStore(DRAFTS));
    } catch (error) {
      try {
        transaction.abort();
      } catch (e) {
        // Already ended.
      }
      await ending.catch(() => {});
      throw error;
    }
    await ending;
    return result;
  }

  // Every draft, the most recently changed first.
  async list() {
    const all = await this.run('readonly', (store) => done(store.getAll()));
    return all.sort((a, b) => b.changed - a.changed);
  }

  // The draft `id`, or undefined.
  get(id) {
    return this.run('readonly', (store) => done(store.get(id)));
  }

  // Keeps a new draft named `name` holding `bytes`; resolves to its record.
  async add(name, bytes, { handle = null, changed = Date.now() } = {}) {
    const record = { id: newId(), name, bytes, changed, revision: 1, handle };
    await this.run('readwrite', (store) => done(store.add(record)));
    return record;
  }

  // Puts `record` back as it was (the undo of a delete).
  put(record) {
    return this.run('readwrite', (store) => done(store.put(record)));
  }

  // Writes `bytes` as the draft `id` made from its revision `revision`: resolves to
  // {record} with the new revision, or to {conflict} with the draft as another tab wrote it
  // since. A draft deleted meanwhile is kept again.
  write(id, bytes, revision, name) {
    return this.run('readwrite', async (store) => {
      const kept = await done(store.get(id));
      if (kept && kept.revision !== revision) return { conflict: kept };
      const record = kept ? { ...kept, bytes, changed: Date.now(), revision: revision + 1 } :
        { id, name, bytes, changed: Date.now(), revision: revision + 1, handle: null };
      await done(store.put(record));
      return { record };
    });
  }

  // Changes the draft `id`'s fields `fields` (name, handle), not its bytes; resolves to the record.
  change(id, fields) {
    return this.run('readwrite', async (store) => {
      const kept = await done(store.get(id));
      if (!kept) return undefined;
      const record = { ...kept, ...fields };
      await done(store.put(record));
      return record;
    });
  }

  // Deletes the draft `id`; resolves to its record, for an undo.
  remove(id) {
    return this.run('readwrite', async (store) => {
      const kept = await done(store.get(id));
      await done(store.delete(id));
      return kept;
    });
  }

  // Moves the drafts kept by the Studio before this one from `storage` (localStorage) into the
  // shelf, each under the id `kept-ID`, and then takes them out of `storage`; run again after a
  // move cut short, it adds none twice. Resolves to the id of the one written last, or null.
  async moveFrom(storage) {
    let keys;
    try {
      keys = Object.keys(storage).filter((key) => key.startsWith(OLD_DRAFT + '.'));
    } catch (e) {
      return null;
    }
    const old = [];
    for (const key of keys) {
      try {
        const kept = JSON.parse(storage.getItem(key));
        if (kept && typeof kept.text === 'string') old.push({ key, kept });
      } catch (e) {
        // Not a draft: left where it is.
      }
    }
    const last = storage.getItem(OLD_DRAFT);
    const encoder = new TextEncoder();
    await this.run('readwrite', async (store) => {
      for (const { key, kept } of old) {
        const id = 'kept-' + key.slice(OLD_DRAFT.length + 1);
        if (await done(store.get(id))) continue;
        await done(store.add({
          id, name: typeof kept.name === 'string' ? kept.name : SHIPPED_STORY,
          bytes: encoder.encode(kept.text), changed: Number(kept.used) || Date.now(), revision: 1,
          handle: null,
        }));
      }
    });
    for (const { key } of old) storage.removeItem(key);
    storage.removeItem(OLD_DRAFT);
    return last !== null && old.some(({ key }) => key === `${OLD_DRAFT}.${last}`) ?
      'kept-' + last : null;
  }
}

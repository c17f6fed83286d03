// The Story Studio's start-up and controls: one story, shown as the ship with the room's form and
// as the file in the code editor, with storycheck's findings, summary and map beside them and a
// play-test at hand. The editor's document is the story; every edit from the form or the ship is
// asked of the engine (the file after it) and applied to the document as one transaction. The
// engine names every value and its place; the search runs in a Worker (checker.js). The story is
// one draft of the shelf (drafts-store.js), written after every change; one tab at a time edits a
// draft (tabs.js).

import { showSvg } from '../author.js';
import { loadEngine } from '../engine.js';
import { saveFile } from '../share.js';
import { byteToIndex, decodeStory, encodeStory } from '../text.js';
import { BACKUP_NAME, isBackup, packDrafts, unpackDrafts } from './backup.js';
import { Checker } from './checker.js';
import { canKeepHandles, pickFile, writeFile } from './disk.js';
import { DraftsPanel } from './drafts-panel.js';
import { DraftStore, newId } from './drafts-store.js';
import { FileView } from './editor.js';
import { PlayTest } from './playtest.js';
import { ShareLink } from './share-link.js';
import { ShipView, valueOf } from './ship.js';
import { StartStateForm } from './start-state.js';
import { refusal } from './story-file.js';
import { Tabs } from './tabs.js';

const TEMPLATE = 'Template.txt';
const SHIPPED_STORY = 'Display.txt';
// The name of a new story: the name the game reads.
const NEW_NAME = 'Display.txt';
// Where a tab notes the draft it shows, for its reload (sessionStorage).
const TAB_DRAFT = 'derelict.studio.draft';

const $ = (id) => document.getElementById(id);
const notice = $('notice');
const report = $('report');
const summary = $('summary');
const findingsView = $('findings');
const storyMap = $('story-map');
const encoder = new TextEncoder();

let engine = null;
let file = null;        // the FileView
let ship = null;        // the ShipView
let playTest = null;
let encoding = 'utf-8'; // the story's encoding, kept when it is saved
let story = null;       // the engine's studioValues of the document
let quick = null;       // the findings that need no search, of the document
let searched = null;    // the search's account of the document, once it has come
let bytes = null;       // the document's bytes
let places = null;      // byte offsets of the document to its places
let refreshing = 0;
let checker = null;
let shelf = null;       // the DraftStore, or null when the browser keeps none for the page
let tabs = null;        // the Tabs
let panel = null;       // the DraftsPanel
let shareLink = null;   // the ShareLink
// The draft shown: {id, name, revision, handle, saved (the bytes last written), readOnly (while
// another tab edits it)}.
let draft = null;
let unsaved = null;     // why the last change could not be kept, or null
let writing = null;     // the writes under way, or null
let pending = false;    // a change waits for the write under way

const showNotice = (text) => {
  notice.textContent = text;
  notice.hidden = !text;
};

// Says what the author's last action did (saved, downloaded, restored).
const showReport = (text) => {
  report.textContent = text;
  report.hidden = !text;
};

const same = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
const size = (n) => `${n.toLocaleString('en')} bytes`;

const nameBytes = () => encoder.encode(draft.name);
const parse = (json) => JSON.parse(new TextDecoder(encoding).decode(json));

// The document's place of a value: [from, to).
const placeOf = (value) => [file.posOf(places.at(value.start)),
  file.posOf(places.at(value.end))];

// Asks the engine about the document as it now stands, draws everything that needs no search at
// once and asks the Worker for the search. Called once after any burst of changes.
const refresh = () => {
  refreshing = 0;
  const text = file.text();
  const encoded = encodeStory(text, encoding);
  encoding = encoded.encoding;
  bytes = encoded.bytes;
  places = byteToIndex(text, encoding);
  story = parse(engine.studioValues(nameBytes(), bytes));
  quick = parse(engine.studioCheck(nameBytes(), bytes, false));
  searched = null;
  showFindings();
  checker.check(nameBytes(), bytes);
  keep();
  shareLink.follow(bytes, draft.id, share);
};

const scheduleRefresh = () => {
  if (!refreshing) refreshing = setTimeout(refresh, 0);
};

// The findings so far: those that need no search at once, the search's when it has come.
const showFindings = (progress) => {
  const account = searched || quick;
  const findings = account.findings;
  if (quick.refused) {
    summary.textContent = 'The game refuses this file: ' + findings[0].message;
  } else if (searched) {
    summary.textContent = searched.summary;
  } else {
    summary.textContent = progress === undefined ? 'Searching every game of the story…' :
      `Searching every game of the story: ${progress.toLocaleString('en')} game states so far…`;
  }
  summary.dataset.searched = String(Boolean(searched));
  // For the web benchmark: when the findings of a change stood on the page, then the search's.
  if (progress === undefined) performance.mark(searched ? 'studio-searched' : 'studio-findings');
  findingsView.replaceChildren(...findings.map((finding) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = finding.severity;
    const kind = finding.severity === 'note' ? 'note: ' : '';
    button.textContent = `Line ${finding.line}: ${kind}${finding.message}`;
    button.addEventListener('click', () => goToFinding(finding));
    const item = document.createElement('li');
    item.append(button);
    return item;
  }));
  if (searched) showSvg(storyMap, encoder.encode(searched.svg));
  else if (quick.refused) showSvg(storyMap, new Uint8Array());
  ship.show(story, findings);
  file.mark(findings.map((finding) => {
    const at = finding.x >= 0 && finding.field >= 0 ?
      valueOf(story, finding.x, finding.y, finding.field) : -1;
    let [from, to] = at >= 0 ? placeOf(story.values[at]) : [0, 0];
    if (at < 0 || from === to) {
      const line = file.line(finding.line);
      [from, to] = [line.from, line.to];
    }
    // The editor marks advice as information: it knows no notes.
    const severity = finding.severity === 'note' ? 'info' : finding.severity;
    return { from, to, severity, message: finding.message };
  }));
};

// Selects the finding's room and field in the form, and its place in the file.
const goToFinding = (finding) => {
  if (finding.x >= 0) ship.choose(finding.x, finding.y, finding.field);
  else ship.choose(-1, -1, finding.line);
  const line = file.line(finding.line);
  file.select(line.from, line.from);
  ship.focusField();
};

// An edit asked of the engine: applied to the document, or why not.
const apply = (result) => {
  if (draft.readOnly) return 'Another tab edits this draft: take it over to edit it here.';
  if (!result.done) return new TextDecoder().decode(result.bytes);
  file.replaceWith(new TextDecoder(encoding, { ignoreBOM: true }).decode(result.bytes));
  refresh();
  return null;
};

// The room and field of the value at the cursor, chosen in the form.
const followCursor = () => {
  const at = encodeStory(file.text().slice(0, file.indexOf(file.cursor())), encoding)
    .bytes.length;
  const value = story.values.find((v) => v.start <= at && at <= v.end) ||
    story.values.find((v) => v.start >= at);
  if (!value) return;
  if (value.x >= 0) ship.choose(value.x, value.y, value.field);
  else ship.choose(-1, -1, value.line);
};

const fetchStory = async (path) => {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
};

// Why a change is not kept, said at once; the tab then warns before it is closed.
const notKept = (error) => {
  unsaved = error && error.name === 'QuotaExceededError' ?
    'the browser\'s storage for this site is full' : (error && error.message) || String(error);
  showNotice(`This change could not be stored: ${unsaved}. Every draft kept before is safe, but ` +
    'the latest changes of this one are only on this page: Save or Download it before you ' +
    'close the tab, or make room by deleting drafts you no longer need.');
};

const kept = () => {
  if (!unsaved) return;
  unsaved = null;
  showNotice('');
};

// A new draft named `name` holding `storyBytes`: on the shelf, or only on the page when the
// browser keeps none.
const addDraft = async (name, storyBytes, options = {}) => {
  if (!shelf) {
    return { id: newId(), name, bytes: storyBytes, changed: Date.now(), revision: 1,
      handle: options.handle || null };
  }
  const record = await shelf.add(name, storyBytes, options);
  tabs.announce({ what: 'added', id: record.id });
  return record;
};

// Keeps this tab's version, written over by another tab meanwhile, as a new draft edited here.
const keepAsCopy = async (mine, mineBytes) => {
  const copy = await addDraft(`${mine.name} (another version)`, mineBytes);
  if (draft === mine) {
    draft = { id: copy.id, name: copy.name, revision: copy.revision, handle: null,
      saved: mineBytes, readOnly: false };
    await tabs.hold(copy.id);
    showDraft();
  }
  showNotice(`“${mine.name}” was changed in another tab meanwhile. Nothing is lost: this ` +
    `tab's version is kept as a new draft, “${copy.name}”, and the other one stays in Drafts.`);
  drawDrafts();
};

// Writes the document as the draft shown, one write at a time, the latest document each time.
const writeDrafts = async () => {
  while (pending) {
    pending = false;
    const mine = draft;
    const mineBytes = bytes;
    try {
      const result = await shelf.write(mine.id, mineBytes, mine.revision, mine.name);
      if (result.conflict) {
        await keepAsCopy(mine, mineBytes);
        continue;
      }
      mine.revision = result.record.revision;
      mine.saved = mineBytes;
      tabs.announce({ what: 'saved', id: mine.id, revision: mine.revision });
      kept();
    } catch (error) {
      notKept(error);
    }
  }
  writing = null;
};

// Keeps the document on the shelf when it is not kept yet and this tab edits it.
const keep = () => {
  if (draft.readOnly || same(bytes, draft.saved)) return;
  if (!shelf) {
    notKept(new Error('this browser keeps no drafts for this page'));
    return;
  }
  pending = true;
  if (!writing) writing = writeDrafts();
};

// Resolves once every change is kept (or could not be).
const flush = async () => {
  if (refreshing) {
    clearTimeout(refreshing);
    refresh();
  }
  while (writing) await writing;
};

// The draft's name and whether this tab edits it, on the page.
const showDraft = () => {
  $('file-name').textContent = draft.name;
  file.setReadOnly(draft.readOnly);
  ship.readOnly = draft.readOnly;
  $('tab-note').hidden = !draft.readOnly;
  try {
    sessionStorage.setItem(TAB_DRAFT, draft.id);
  } catch (e) {
    // No storage here: a reload of this tab opens the draft changed last.
  }
};

// Shows the draft `record` in place of the one shown, which stays on the shelf as it was kept:
// edited here unless another tab edits it, or taken over from that tab with `takeOver`.
const openDraft = async (record, takeOver = false) => {
  if (draft) await flush();
  const mine = await tabs.hold(record.id, takeOver);
  const decoded = decodeStory(record.bytes);
  encoding = decoded.encoding;
  draft = { id: record.id, name: record.name, revision: record.revision,
    handle: record.handle || null, saved: record.bytes, readOnly: !mine };
  file.load(decoded.text, !mine);
  showDraft();
  refresh();
  drawDrafts();
};

// Another tab took over the draft shown: this tab keeps what it has not written yet and shows
// the draft read-only.
const lost = async (id) => {
  if (!draft || draft.id !== id) return;
  await flush();
  draft.readOnly = true;
  showDraft();
  refresh();
};

// Another tab's news: a draft written there is shown here when this tab has no change of its own
// to keep; the Drafts list is drawn again.
const news = async (message) => {
  if (shelf && draft && message.what === 'saved' && message.id === draft.id &&
    message.revision > draft.revision && (draft.readOnly || same(bytes, draft.saved))) {
    const record = await shelf.get(draft.id);
    if (record && record.revision > draft.revision &&
      (draft.readOnly || same(bytes, draft.saved))) {
      const decoded = decodeStory(record.bytes);
      encoding = decoded.encoding;
      draft.revision = record.revision;
      draft.saved = record.bytes;
      file.replaceWith(decoded.text, 'input.follow', false);
    }
  }
  drawDrafts();
};

// The Drafts list as the shelf holds it now; the shown draft's name as another tab gave it.
const drawDrafts = async () => {
  if (!shelf) {
    panel.show([{ ...draft, bytes, changed: Date.now() }], draft.id);
    return;
  }
  const drafts = await shelf.list();
  const shown = drafts.find((d) => d.id === draft.id);
  if (shown && shown.name !== draft.name) {
    draft.name = shown.name;
    $('file-name').textContent = draft.name;
  }
  $('drafts-count').textContent = `(${drafts.length})`;
  panel.show(drafts, draft.id);
};

// The draft `id` as kept, after every change of the one shown is.
const draftOf = async (id) => {
  if (id === draft.id) await flush();
  if (!shelf) return { ...draft, bytes };
  return shelf.get(id);
};

const copyName = (name) => {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? `${name.slice(0, dot)} copy${name.slice(dot)}` : `${name} copy`;
};

const downloadDraft = (name, storyBytes) => {
  saveFile(new Blob([storyBytes], { type: 'text/plain' }), name);
  showReport(`Downloaded “${name}” (${size(storyBytes.length)}) as ${name} into the ` +
    'browser\'s downloads folder.');
};

const download = () => downloadDraft(draft.name, bytes);

// Save: into the file the story was opened from where the browser keeps its handle, else a
// download.
const save = async () => {
  if (refreshing) refresh();
  if (draft.handle) {
    try {
      await writeFile(draft.handle, bytes);
      showReport(`Saved “${draft.name}” (${size(bytes.length)}) into its file on disk, ` +
        `${draft.handle.name}.`);
      return;
    } catch (error) {
      showNotice(`${draft.handle.name} could not be written (${error.message}), so the story ` +
        'was downloaded instead.');
    }
  }
  download();
};

const downloadAll = async () => {
  await flush();
  const drafts = shelf ? await shelf.list() : [{ ...draft, bytes, changed: Date.now() }];
  saveFile(new Blob([packDrafts(drafts)], { type: 'application/zip' }), BACKUP_NAME);
  showReport(`Downloaded ${drafts.length} draft${drafts.length === 1 ? '' : 's'} in one file, ` +
    `${BACKUP_NAME}, into the browser's downloads folder. Open reads it back.`);
};

// Puts back the drafts of the backup `backupBytes` (the file `name`) beside those kept.
const restore = async (backupBytes, name) => {
  let found;
  try {
    found = unpackDrafts(backupBytes);
  } catch (error) {
    showNotice(`${name} is a zip file that cannot be read (${error.message}). Nothing was opened.`);
    return;
  }
  const drafts = shelf ? await shelf.list() : [];
  let added = 0;
  let there = 0;
  const refused = [];
  for (const one of found) {
    if (refusal(one.bytes, one.name)) refused.push(one.name);
    else if (drafts.some((d) => d.name === one.name && same(d.bytes, one.bytes))) there++;
    else {
      await addDraft(one.name, one.bytes, { changed: one.changed });
      added++;
    }
  }
  showReport(`${name}: ${added} draft${added === 1 ? '' : 's'} added to Drafts` +
    (there ? `, ${there} already there` : '') +
    (refused.length ? `; left out, as not stories: ${refused.join(', ')}` : '') + '.');
  $('drafts').open = true;
  drawDrafts();
};

// Opens the file `chosen` (with its `handle` on disk, where the browser gives one) as a new
// draft, or puts back the drafts of a backup; a file that is not a story replaces nothing.
const openFile = async (chosen, handle = null) => {
  const chosenBytes = new Uint8Array(await chosen.arrayBuffer());
  if (isBackup(chosenBytes)) {
    await restore(chosenBytes, chosen.name);
    return;
  }
  const why = refusal(chosenBytes, chosen.name);
  if (why) {
    showNotice(why);
    return;
  }
  await openDraft(await addDraft(chosen.name, chosenBytes, { handle }));
};

const newDraft = async (path, name) => openDraft(await addDraft(name, await fetchStory(path)));

const panelActions = {
  open: async (id) => openDraft(await shelf.get(id)),
  rename: async (id, name) => {
    if (!shelf) draft.name = name;
    else await shelf.change(id, { name });
    tabs.announce({ what: 'renamed', id });
    drawDrafts();
  },
  duplicate: async (id) => {
    const one = await draftOf(id);
    await addDraft(copyName(one.name), one.bytes);
    drawDrafts();
  },
  download: async (id) => {
    const one = await draftOf(id);
    downloadDraft(one.name, one.bytes);
  },
  remove: async (id) => {
    if (!shelf) return;
    await draftOf(id);
    const gone = await shelf.remove(id);
    tabs.announce({ what: 'deleted', id });
    if (id === draft.id) {
      const rest = await shelf.list();
      if (rest.length) await openDraft(rest[0]);
      else await newDraft(TEMPLATE, NEW_NAME);
    }
    drawDrafts();
    panel.showDeleted(gone.name, async () => {
      await shelf.put(gone);
      tabs.announce({ what: 'added', id });
      drawDrafts();
    });
  },
};

// Asks the browser to keep the drafts for good, and says whether it does.
const askToKeep = async () => {
  const note = $('storage-note');
  if (!shelf) {
    note.textContent = 'This browser keeps no drafts for this page (a private window may not): ' +
      'Save or Download your story before you close the tab.';
    return;
  }
  let granted = null;
  try {
    granted = await navigator.storage.persisted() || await navigator.storage.persist();
  } catch (e) {
    granted = null;
  }
  note.textContent = granted === null ?
    'Drafts are kept in this browser\'s storage for this site. ' :
    granted ? 'Drafts are kept in this browser\'s storage for this site, and the browser keeps ' +
      'them for good (persistent storage granted): only you can delete them. ' :
      'Drafts are kept in this browser\'s storage for this site, but the browser did not grant ' +
      'persistent storage: it may clear them when the disk runs short of space. ';
  note.textContent += 'Download all drafts now and then to keep a copy elsewhere.';
  note.dataset.persisted = String(granted);
};

// The link carries the title the author gave, if any; the game's page otherwise names the story
// by its first words.
const share = async () => {
  if (refreshing) refresh();
  await shareLink.show(bytes, draft.id, new URL('./', location.href).href,
    $('share-title').value.trim() || null);
};

// The play-test, from the start or from `state` (start-state.js), and the way back to where the
// author was.
let before = null;
const showPlay = () => {
  if (refreshing) refresh();
  if (!$('editor-view').hidden) {
    before = { focus: document.activeElement, scroll: file.view.scrollDOM.scrollTop, y: scrollY };
  }
  $('editor-view').hidden = true;
  $('play-view').hidden = false;
};
const play = (state = null) => {
  showPlay();
  playTest.start(bytes, state);
  $('command').focus();
};
const replay = () => {
  showPlay();
  playTest.replay(bytes);
  $('command').focus();
};
// Back in the editor, the story's value `index` in the form and selected in the file.
const showValue = (index) => {
  back();
  const value = story.values[index];
  if (value.x >= 0) ship.choose(value.x, value.y, value.field);
  else ship.choose(-1, -1, value.line);
  const [from, to] = placeOf(value);
  file.select(from, to);
};
const back = () => {
  playTest.stop();
  $('play-view').hidden = true;
  $('editor-view').hidden = false;
  file.view.scrollDOM.scrollTop = before.scroll;
  scrollTo(0, before.y);
  if (before.focus && before.focus.isConnected) before.focus.focus({ preventScroll: true });
};
const playWalkthrough = () => {
  play();
  const walk = () => {
    if (searched && searched.walkthrough.length) playTest.walk(searched.walkthrough);
    else if (searched || quick.refused) {
      showNotice(searched && searched.winnable === 'undecided' ?
        'This story has no walkthrough yet: the search stopped before it knew whether the story can be won.' :
        searched && searched.winnable === 'yes' ?
          'This story can be won, but the search stopped before it found the shortest way.' :
          'This story has no walkthrough: no game reaches the final room alive.');
    } else setTimeout(walk, 50);
  };
  walk();
};

const keepOffline = () => {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
    .then(() => navigator.serviceWorker.ready)
    .then((registration) => registration.active.postMessage('keep-studio'))
    .catch(() => {});
};

const start = async () => {
  const loading = loadEngine();
  tabs = new Tabs(lost, news);
  try {
    shelf = await DraftStore.open();
  } catch (e) {
    shelf = null;
  }
  let first = null;
  if (shelf) {
    let moved = null;
    try {
      moved = await shelf.moveFrom(localStorage);
    } catch (error) {
      showNotice('The drafts of the Studio\'s earlier version could not be moved yet (' +
        `${error.message}); they stay where they were, and the next visit tries again.`);
    }
    let mine = null;
    try {
      mine = sessionStorage.getItem(TAB_DRAFT);
    } catch (e) {
      mine = null;
    }
    first = (mine && await shelf.get(mine)) || (moved && await shelf.get(moved)) ||
      (await shelf.list())[0] || null;
  }
  if (!first) first = await addDraft(NEW_NAME, await fetchStory(TEMPLATE));
  engine = await loading;
  checker = new Checker((states) => showFindings(states), (result) => {
    searched = parse(result);
    showFindings();
  });
  ship = new ShipView({
    ship: $('ship'), heading: $('room-heading'), fields: $('room-fields'), newKey: $('new-key'),
  }, {
    select: (x, y, field) => ship.choose(x, y, field),
    replace: (index, value) => apply(engine.studioReplace(bytes, index,
      encodeStory(value, encoding).bytes)),
    exit: (x, y, direction, exit, key) => apply(engine.studioExit(bytes, x, y, direction, exit,
      key)),
    preview: (value) => new TextDecoder(encoding).decode(
      engine.studioWrap(encodeStory(value, encoding).bytes)),
    undo: () => file.undo(),
    redo: () => file.redo(),
  });
  file = new FileView($('file'), 'file-label', '', (update) => {
    if (update.docChanged) scheduleRefresh();
    const fromStudio = update.transactions.some((tr) => tr.isUserEvent('input.type.studio') ||
      tr.isUserEvent('select.studio') || tr.isUserEvent('input.follow'));
    if (!fromStudio && update.view.hasFocus) setTimeout(followCursor, 0);
  });
  playTest = new PlayTest(engine, {
    transcript: $('transcript'), status: $('status'), form: $('command-form'),
    input: $('command'), ended: $('ended'), endedText: $('ended-text'), map: $('play-map'),
    visited: $('play-visited'), note: $('play-note'), replay: $('replay'),
    replayNote: $('replay-note'),
  }, { story: () => story, wrap: ship.actions.preview, showValue });
  const startState = new StartStateForm($('start-state-fields'));
  $('ship').addEventListener('shown', () => {
    $('play-here').hidden = !ship.room;
    if (ship.room) startState.show(story, searched, ship.room.x, ship.room.y);
  });
  shareLink = new ShareLink($('share'));
  panel = new DraftsPanel({ list: $('drafts-list'), undo: $('drafts-undo') }, panelActions);
  await openDraft(first);
  // An action of the author; what went wrong is said.
  const act = (work) => () => work().catch((error) => showNotice(
    error.name === 'QuotaExceededError' ? 'The browser\'s storage for this site is full: ' +
      'nothing was changed. Delete drafts you no longer need, or download them all and delete ' +
      'some.' : error.message));
  $('new-story').addEventListener('click', act(() => newDraft(TEMPLATE, NEW_NAME)));
  $('new-shipped').addEventListener('click', act(() => newDraft(SHIPPED_STORY, SHIPPED_STORY)));
  $('open-story').addEventListener('change', act(async () => {
    const input = $('open-story');
    const chosen = input.files[0];
    input.value = '';
    if (chosen) await openFile(chosen);
  }));
  // Where the browser keeps a handle of the file chosen, Open asks for the file that way.
  $('open-story').addEventListener('click', (event) => {
    if (!canKeepHandles()) return;
    event.preventDefault();
    act(async () => {
      const picked = await pickFile();
      if (picked) await openFile(picked.file, picked.handle);
    })();
  });
  $('save').addEventListener('click', act(save));
  document.addEventListener('keydown', (event) => {
    const ctrl = event.ctrlKey || event.metaKey;
    if (!ctrl || event.altKey || event.key.toLowerCase() !== 's') return;
    event.preventDefault();
    act(save)();
  });
  $('download').addEventListener('click', () => {
    if (refreshing) refresh();
    download();
  });
  $('download-all').addEventListener('click', act(downloadAll));
  $('take-over').addEventListener('click', act(async () => openDraft(await shelf.get(draft.id) ||
    { ...draft, bytes }, true)));
  $('share-story').addEventListener('click', act(share));
  $('play').addEventListener('click', () => play());
  $('play-room').addEventListener('click', () => play(startState.state()));
  $('ship').addEventListener('play', () => play(startState.state()));
  $('replay').addEventListener('click', replay);
  $('play-walkthrough').addEventListener('click', playWalkthrough);
  $('back').addEventListener('click', back);
  // A change not kept yet, or that could not be, is not left behind without a word.
  addEventListener('beforeunload', (event) => {
    if (!(unsaved || writing || refreshing)) return;
    event.preventDefault();
    event.returnValue = 'unsaved';
  });
  $('loading').hidden = true;
  document.documentElement.dataset.ready = 'true';
  keepOffline();
  askToKeep();
};

start().catch((error) => {
  $('loading').hidden = true;
  showNotice('The Studio cannot start: ' + error.message);
});

// The Story Studio's start-up and controls: one story, shown as the ship with the room's form and
// as the file in the code editor, with storycheck's findings, summary and map beside them and a
// play-test at hand. The editor's document is the story; every edit from the form or the ship is
// asked of the engine (the file after it) and applied to the document as one transaction. The
// engine names every value and its place; the search runs in a Worker (checker.js). The story is
// one draft of the shelf (drafts-store.js), written after every change; one tab at a time edits a
// draft (tabs.js).

import { loadEngine } from '../engine.js';
import { $, fetchBytes, keepForOffline, keepOffline, SHIPPED_STORY, showNotice } from '../page.js';
import { saveFile } from '../share.js';
import { byteToIndex, decodeStory, encodeStory } from '../text.js';
import { BACKUP_NAME, isBackup, packDrafts, unpackDrafts } from './backup.js';
import { Checker } from './checker.js';
import { canKeepHandles, pickFile, writeFile } from './disk.js';
import { DraftsPanel } from './drafts-panel.js';
import { DraftStore, newId } from './drafts-store.js';
import { FileView } from './editor.js';
import { FindingsPanel, findingMarks } from './findings.js';
import { PlayTest } from './playtest.js';
import { ShareLink } from './share-link.js';
import { ShipView } from './ship.js';
import { StartStateForm } from './start-state.js';
import { refusal } from './story-file.js';
import { Tabs } from './tabs.js';

const TEMPLATE = 'Template.txt';
// Where a tab notes the draft it shows, for its reload (sessionStorage).
const TAB_DRAFT = 'derelict.studio.draft';

const report = $('report');
const encoder = new TextEncoder();

// Everything the Studio holds.
const studio = {
  engine: null,
  file: null,       // the FileView
  ship: null,       // the ShipView
  findingsPanel: null,  // the FindingsPanel
  playTest: null,
  encoding: 'utf-8',  // the story's encoding, kept when it is saved
  story: null,      // the engine's studioValues of the document
  quick: null,      // the findings that need no search, of the document
  searched: null,   // the search's account of the document, once it has come
  bytes: null,      // the document's bytes
  places: null,     // byte offsets of the document to its places
  refreshing: 0,    // the timer of the refresh scheduled, 0 for none
  edited: null,     // the file after the form's or the ship's edits, not in the document yet
  checker: null,
  shelf: null,      // the DraftStore, or null when the browser keeps none for the page
  tabs: null,       // the Tabs
  panel: null,      // the DraftsPanel
  shareLink: null,  // the ShareLink
  // The draft shown: {id, name, revision, handle, saved (the bytes last written), readOnly
  // (while another tab edits it)}.
  draft: null,
  unsaved: null,    // why the last change could not be kept, or null
  writing: null,    // the writes under way, or null
  pending: false,   // a change waits for the write under way
  before: null,     // where the author was before the play-test
  refusedAt: 0,     // the line of the refusal last shown, 0 for none
};

// Says what the author's last action did (saved, downloaded, restored).
const showReport = (text) => {
  report.textContent = text;
  report.hidden = !text;
};

const same = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);
const size = (n) => `${n.toLocaleString('en')} bytes`;

const nameBytes = () => encoder.encode(studio.draft.name);
const parse = (json) => JSON.parse(new TextDecoder(studio.encoding).decode(json));

// The document's place of a byte offset of the file, and of a value: [from, to).
const posOf = (offset) => studio.file.posOf(studio.places.at(offset));
const placeOf = (value) => [posOf(value.start), posOf(value.end)];

// Asks the engine about the document as it now stands, draws everything that needs no search at
// once and asks the Worker for the search. Called once after any burst of changes.
const refresh = () => {
  if (studio.edited) {
    const edited = studio.edited;
    studio.edited = null;
    studio.file.replaceWith(new TextDecoder(studio.encoding, { ignoreBOM: true }).decode(edited));
  }
  clearTimeout(studio.refreshing);
  studio.refreshing = 0;
  const text = studio.file.text();
  const encoded = encodeStory(text, studio.encoding);
  studio.encoding = encoded.encoding;
  studio.bytes = encoded.bytes;
  studio.places = byteToIndex(text, studio.encoding);
  studio.story = parse(studio.engine.studioValues(nameBytes(), studio.bytes));
  studio.quick = parse(studio.engine.studioCheck(nameBytes(), studio.bytes, false));
  studio.searched = null;
  showFindings();
  showRefusal();
  studio.checker.check(nameBytes(), studio.bytes);
  keep();
  studio.shareLink.follow(studio.bytes, studio.draft.id, share);
};

// A change is drawn in a task of its own after the keystroke's, so that a burst of keys is
// drawn once and a key's handlers do no more than the edit itself.
const scheduleRefresh = () => {
  if (!studio.refreshing) studio.refreshing = setTimeout(refresh, 0);
};

// Draws a change not drawn yet at once, for what reads the places of the values.
const refreshNow = () => {
  if (studio.refreshing) refresh();
};

// The findings so far, in the panel, the ship and the file: those that need no search at once,
// the search's when it has come.
const showFindings = () => {
  const findings = studio.findingsPanel.show(studio.quick, studio.searched);
  studio.ship.show(studio.story, findings, studio.searched);
  const path = $('show-path');
  path.disabled = !(studio.searched && studio.searched.path && studio.searched.path.length > 1);
  path.setAttribute('aria-pressed', String(studio.ship.map.showPath && !path.disabled));
  studio.file.mark(findingMarks(studio.story, findings, posOf,
    (line) => studio.file.line(line)));
};

// A refusal newly come, unless the author is typing in the file: the file view goes to its line,
// and the form to its room, with what the game read of it.
const showRefusal = () => {
  const { quick, story, file } = studio;
  const line = quick.refused && story.error ? story.error.line : 0;
  if (line === studio.refusedAt) return;
  studio.refusedAt = line;
  if (!line || file.view.hasFocus) return;
  file.showLine(line);
  if (story.error.x >= 0) studio.ship.choose(story.error.x, story.error.y, story.error.field);
};

// Shows the view `name` (map, room, file or findings) where the window is too narrow for all of
// them; where it shows two, room and file share one place.
const showView = (name) => {
  const view = $('editor-view');
  view.dataset.view = name;
  if (name === 'room' || name === 'file') view.dataset.pane = name;
  const narrow = matchMedia('(max-width: 40rem)').matches;
  for (const tab of document.querySelectorAll('#views button')) {
    tab.setAttribute('aria-pressed',
      String(tab.dataset.view === (narrow ? view.dataset.view : view.dataset.pane)));
  }
  if (name === 'file') {
    studio.file.view.requestMeasure();
    studio.file.showChosen();
  }
};

// Marks in the file the lines of the value `field` of room (x, y), or of the whole record for
// field -1 (for x -1, of the introduction and endings, `field` then the line of one of them), and
// with `scroll` brings them into view.
const showInFile = (x, y, field, scroll = true) => {
  const values = studio.story.values.filter((v) => (x >= 0 ? v.x === x && v.y === y : v.x < 0));
  const one = values.filter((v) => (x >= 0 ? v.field === field && field >= 0 : v.line === field));
  const marked = one.length ? one : values;
  if (!marked.length) return;
  studio.file.highlight(posOf(marked[0].start), posOf(marked[marked.length - 1].end), scroll);
};

// Selects the finding's room and field in the form, and its place in the file.
const goToFinding = (finding) => {
  refreshNow();
  if (finding.x >= 0) studio.ship.choose(finding.x, finding.y, finding.field);
  else studio.ship.choose(-1, -1, finding.line);
  const line = studio.file.line(finding.line);
  studio.file.select(line.from, line.from);
  if (finding.x >= 0) showInFile(finding.x, finding.y, finding.field);
  else studio.file.highlight(line.from, line.to);
  showView('room');
  studio.ship.focusField();
};

// An edit asked of the engine: applied, or why not. The next edit starts from the file after
// this one at once; the document takes it, and everything else is drawn, in the refresh.
const apply = (result) => {
  if (studio.draft.readOnly) return 'Another tab edits this draft: take it over to edit it here.';
  if (!result.done) return new TextDecoder().decode(result.bytes);
  studio.bytes = result.bytes;
  studio.edited = result.bytes;
  scheduleRefresh();
  return null;
};

// The room and field of the value at the cursor, chosen in the form.
const followCursor = () => {
  const { file } = studio;
  const at = encodeStory(file.text().slice(0, file.indexOf(file.cursor())), studio.encoding)
    .bytes.length;
  const value = studio.story.values.find((v) => v.start <= at && at <= v.end) ||
    studio.story.values.find((v) => v.start >= at);
  if (!value) return;
  if (value.x >= 0) studio.ship.choose(value.x, value.y, value.field);
  else studio.ship.choose(-1, -1, value.line);
  const [from, to] = placeOf(value);
  studio.file.highlight(from, to, false);
};

// Why a change is not kept, said at once; the tab then warns before it is closed.
const notKept = (error) => {
  studio.unsaved = error && error.name === 'QuotaExceededError' ?
    'the browser\'s storage for this site is full' : (error && error.message) || String(error);
  showNotice(`This change could not be stored: ${studio.unsaved}. Every draft kept before is ` +
    'safe, but the latest changes of this one are only on this page: Save or Download it ' +
    'before you close the tab, or make room by deleting drafts you no longer need.');
};

const kept = () => {
  if (!studio.unsaved) return;
  studio.unsaved = null;
  showNotice('');
};

// A new draft named `name` holding `storyBytes`: on the shelf, or only on the page when the
// browser keeps none.
const addDraft = async (name, storyBytes, options = {}) => {
  if (!studio.shelf) {
    return { id: newId(), name, bytes: storyBytes, changed: Date.now(), revision: 1,
      handle: options.handle || null };
  }
  const record = await studio.shelf.add(name, storyBytes, options);
  studio.tabs.announce({ what: 'added', id: record.id });
  return record;
};

// Keeps this tab's version, written over by another tab meanwhile, as a new draft edited here.
const keepAsCopy = async (mine, mineBytes) => {
  const copy = await addDraft(`${mine.name} (another version)`, mineBytes);
  if (studio.draft === mine) {
    studio.draft = { id: copy.id, name: copy.name, revision: copy.revision, handle: null,
      saved: mineBytes, readOnly: false };
    await studio.tabs.hold(copy.id);
    showDraft();
  }
  showNotice(`“${mine.name}” was changed in another tab meanwhile. Nothing is lost: this ` +
    `tab's version is kept as a new draft, “${copy.name}”, and the other one stays in Drafts.`);
  drawDrafts();
};

// Writes the document as the draft shown, one write at a time, the latest document each time.
const writeDrafts = async () => {
  while (studio.pending) {
    studio.pending = false;
    const mine = studio.draft;
    const mineBytes = studio.bytes;
    try {
      const result = await studio.shelf.write(mine.id, mineBytes, mine.revision, mine.name);
      if (result.conflict) {
        await keepAsCopy(mine, mineBytes);
        continue;
      }
      mine.revision = result.record.revision;
      mine.saved = mineBytes;
      studio.tabs.announce({ what: 'saved', id: mine.id, revision: mine.revision });
      kept();
    } catch (error) {
      notKept(error);
    }
  }
  studio.writing = null;
};

// Keeps the document on the shelf when it is not kept yet and this tab edits it.
const keep = () => {
  if (studio.draft.readOnly || same(studio.bytes, studio.draft.saved)) return;
  if (!studio.shelf) {
    notKept(new Error('this browser keeps no drafts for this page'));
    return;
  }
  studio.pending = true;
  if (!studio.writing) studio.writing = writeDrafts();
};

// Resolves once every change is kept (or could not be).
const flush = async () => {
  refreshNow();
  while (studio.writing) await studio.writing;
};

// The draft's name and whether this tab edits it, on the page.
const showDraft = () => {
  $('file-name').textContent = studio.draft.name;
  studio.file.setReadOnly(studio.draft.readOnly);
  studio.ship.readOnly = studio.draft.readOnly;
  $('tab-note').hidden = !studio.draft.readOnly;
  try {
    sessionStorage.setItem(TAB_DRAFT, studio.draft.id);
  } catch (e) {
    // No storage here: a reload of this tab opens the draft changed last.
  }
};

// Shows the draft `record` in place of the one shown, which stays on the shelf as it was kept:
// edited here unless another tab edits it, or taken over from that tab with `takeOver`.
const openDraft = async (record, takeOver = false) => {
  if (studio.draft) await flush();
  const mine = await studio.tabs.hold(record.id, takeOver);
  const decoded = decodeStory(record.bytes);
  studio.encoding = decoded.encoding;
  studio.draft = { id: record.id, name: record.name, revision: record.revision,
    handle: record.handle || null, saved: record.bytes, readOnly: !mine };
  studio.file.load(decoded.text, !mine);
  showDraft();
  refresh();
  drawDrafts();
};

// Another tab took over the draft shown: this tab keeps what it has not written yet and shows
// the draft read-only.
const lost = async (id) => {
  if (!studio.draft || studio.draft.id !== id) return;
  await flush();
  studio.draft.readOnly = true;
  showDraft();
  refresh();
};

// Another tab's news: a draft written there is shown here when this tab has no change of its own
// to keep; the Drafts list is drawn again.
const news = async (message) => {
  refreshNow();
  const { draft } = studio;
  if (studio.shelf && draft && message.what === 'saved' && message.id === draft.id &&
    message.revision > draft.revision && (draft.readOnly || same(studio.bytes, draft.saved))) {
    const record = await studio.shelf.get(draft.id);
    if (record && record.revision > draft.revision &&
      (draft.readOnly || same(studio.bytes, draft.saved))) {
      const decoded = decodeStory(record.bytes);
      studio.encoding = decoded.encoding;
      studio.draft.revision = record.revision;
      studio.draft.saved = record.bytes;
      studio.file.replaceWith(decoded.text, 'input.follow', false);
    }
  }
  drawDrafts();
};

// The Drafts list as the shelf holds it now; the shown draft's name as another tab gave it.
const drawDrafts = async () => {
  if (!studio.shelf) {
    studio.panel.show([{ ...studio.draft, bytes: studio.bytes, changed: Date.now() }],
      studio.draft.id);
    return;
  }
  const drafts = await studio.shelf.list();
  const shown = drafts.find((d) => d.id === studio.draft.id);
  if (shown && shown.name !== studio.draft.name) {
    studio.draft.name = shown.name;
    $('file-name').textContent = studio.draft.name;
  }
  $('drafts-count').textContent = `(${drafts.length})`;
  studio.panel.show(drafts, studio.draft.id);
};

// The draft `id` as kept, after every change of the one shown is.
const draftOf = async (id) => {
  if (id === studio.draft.id) await flush();
  if (!studio.shelf) return { ...studio.draft, bytes: studio.bytes };
  return studio.shelf.get(id);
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

const download = () => downloadDraft(studio.draft.name, studio.bytes);

// Save: into the file the story was opened from where the browser keeps its handle, else a
// download.
const save = async () => {
  refreshNow();
  if (studio.draft.handle) {
    try {
      await writeFile(studio.draft.handle, studio.bytes);
      showReport(`Saved “${studio.draft.name}” (${size(studio.bytes.length)}) into its file on ` +
        `disk, ${studio.draft.handle.name}.`);
      return;
    } catch (error) {
      showNotice(`${studio.draft.handle.name} could not be written (${error.message}), so the ` +
        'story was downloaded instead.');
    }
  }
  download();
};

const downloadAll = async () => {
  await flush();
  const drafts = studio.shelf ? await studio.shelf.list() :
    [{ ...studio.draft, bytes: studio.bytes, changed: Date.now() }];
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
  const drafts = studio.shelf ? await studio.shelf.list() : [];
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

const newDraft = async (path, name) => openDraft(await addDraft(name, await fetchBytes(path)));

const panelActions = {
  open: async (id) => openDraft(await studio.shelf.get(id)),
  rename: async (id, name) => {
    if (!studio.shelf) studio.draft.name = name;
    else await studio.shelf.change(id, { name });
    studio.tabs.announce({ what: 'renamed', id });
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
    if (!studio.shelf) return;
    await draftOf(id);
    const gone = await studio.shelf.remove(id);
    studio.tabs.announce({ what: 'deleted', id });
    if (id === studio.draft.id) {
      const rest = await studio.shelf.list();
      if (rest.length) await openDraft(rest[0]);
      else await newDraft(TEMPLATE, SHIPPED_STORY);
    }
    drawDrafts();
    studio.panel.showDeleted(gone.name, async () => {
      await studio.shelf.put(gone);
      studio.tabs.announce({ what: 'added', id });
      drawDrafts();
    });
  },
};

// Asks the browser to keep the drafts for good, and says whether it does.
const askToKeep = async () => {
  const note = $('storage-note');
  if (!studio.shelf) {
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
  refreshNow();
  await studio.shareLink.show(studio.bytes, studio.draft.id, new URL('./', location.href).href,
    $('share-title').value.trim() || null);
};

// The play-test, from the start or from `state` (start-state.js), and the way back to where the
// author was.
const showPlay = () => {
  refreshNow();
  if (!$('editor-view').hidden) {
    studio.before = {
      focus: document.activeElement, scroll: studio.file.view.scrollDOM.scrollTop, y: scrollY,
    };
  }
  $('editor-view').hidden = true;
  $('play-view').hidden = false;
};
const play = (state = null) => {
  showPlay();
  studio.playTest.start(studio.bytes, state);
  $('command').focus();
};
const replay = () => {
  showPlay();
  studio.playTest.replay(studio.bytes);
  $('command').focus();
};
// Back in the editor, the story's value `index` in the form and selected in the file.
const showValue = (index) => {
  back();
  const value = studio.story.values[index];
  if (value.x >= 0) studio.ship.choose(value.x, value.y, value.field);
  else studio.ship.choose(-1, -1, value.line);
  const [from, to] = placeOf(value);
  studio.file.select(from, to);
  studio.file.highlight(from, to);
};
const back = () => {
  studio.playTest.stop();
  $('play-view').hidden = true;
  $('editor-view').hidden = false;
  const { before } = studio;
  studio.file.view.scrollDOM.scrollTop = before.scroll;
  scrollTo(0, before.y);
  if (before.focus && before.focus.isConnected) before.focus.focus({ preventScroll: true });
};
// Plays the story and types its walkthrough in, once the search has found it.
const playWalkthrough = async () => {
  play();
  if (!studio.searched && !studio.quick.refused) await studio.checker.answer();
  // Back in the editor before the search answered: nothing to type.
  if ($('play-view').hidden) return;
  const { searched } = studio;
  if (searched && searched.walkthrough && searched.walkthrough.length) {
    studio.playTest.walk(searched.walkthrough);
  } else {
    showNotice(searched && searched.winnable === 'undecided' ?
      'This story has no walkthrough yet: the search stopped before it knew whether the story can be won.' :
      searched && searched.winnable === 'yes' ?
        'This story can be won, but the search stopped before it found the shortest way.' :
        'This story has no walkthrough: no game reaches the final room alive.');
  }
};

const start = async () => {
  const loading = loadEngine();
  studio.tabs = new Tabs(lost, news);
  try {
    studio.shelf = await DraftStore.open();
  } catch (e) {
    studio.shelf = null;
  }
  let first = null;
  if (studio.shelf) {
    let moved = null;
    try {
      moved = await studio.shelf.moveFrom(localStorage);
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
    first = (mine && await studio.shelf.get(mine)) || (moved && await studio.shelf.get(moved)) ||
      (await studio.shelf.list())[0] || null;
  }
  if (!first) first = await addDraft(SHIPPED_STORY, await fetchBytes(TEMPLATE));
  studio.engine = await loading;
  // While the search goes on, only the summary changes: how far it has come.
  studio.checker = new Checker((states) => {
    if (!studio.searched) studio.findingsPanel.showProgress(studio.quick, states);
  }, (result) => {
    studio.searched = parse(result);
    showFindings();
  });
  studio.findingsPanel = new FindingsPanel({ summary: $('summary'), list: $('findings') },
    goToFinding);
  studio.ship = new ShipView({
    ship: $('ship'), heading: $('room-heading'), fields: $('room-fields'), newKey: $('new-key'),
  }, {
    select: (x, y, field) => {
      refreshNow();
      studio.ship.choose(x, y, field);
      showInFile(x, y, field);
      showView('room');
      // Where the form takes the map's place, the focus goes with it.
      if (!document.activeElement.getClientRects().length) $('room-heading').focus();
    },
    focusValue: (index) => {
      refreshNow();
      const [from, to] = placeOf(studio.story.values[index]);
      studio.file.highlight(from, to);
    },
    replace: (index, value) => apply(studio.engine.studioReplace(studio.bytes, index,
      encodeStory(value, studio.encoding).bytes)),
    exit: (x, y, direction, exit, key) => apply(studio.engine.studioExit(studio.bytes, x, y,
      direction, exit, key)),
    preview: (value) => new TextDecoder(studio.encoding).decode(
      studio.engine.studioWrap(encodeStory(value, studio.encoding).bytes)),
    current: refreshNow,
    undo: () => {
      refreshNow();
      studio.file.undo();
    },
    redo: () => {
      refreshNow();
      studio.file.redo();
    },
  });
  studio.file = new FileView($('file'), 'file-label', '', (update) => {
    if (update.docChanged) scheduleRefresh();
    const fromStudio = update.transactions.some((tr) => tr.isUserEvent('input.type.studio') ||
      tr.isUserEvent('select.studio') || tr.isUserEvent('input.follow'));
    if (!fromStudio && update.view.hasFocus) setTimeout(followCursor, 0);
  });
  studio.playTest = new PlayTest(studio.engine, {
    transcript: $('transcript'), status: $('status'), form: $('command-form'),
    input: $('command'), ended: $('ended'), endedText: $('ended-text'), map: $('play-map'),
    visited: $('play-visited'), note: $('play-note'), replay: $('replay'),
    replayNote: $('replay-note'),
  }, { story: () => studio.story, wrap: studio.ship.actions.preview, showValue });
  const startState = new StartStateForm($('start-state-fields'));
  $('ship').addEventListener('shown', () => {
    $('play-here').hidden = !studio.ship.room;
    const { room } = studio.ship;
    if (room) startState.show(studio.story, studio.searched, room.x, room.y);
  });
  studio.shareLink = new ShareLink($('share'));
  studio.panel = new DraftsPanel({ list: $('drafts-list'), undo: $('drafts-undo') }, panelActions);
  await openDraft(first);
  // An action of the author; what went wrong is said.
  const act = (work) => () => work().catch((error) => showNotice(
    error.name === 'QuotaExceededError' ? 'The browser\'s storage for this site is full: ' +
      'nothing was changed. Delete drafts you no longer need, or download them all and delete ' +
      'some.' : error.message));
  $('new-story').addEventListener('click', act(() => newDraft(TEMPLATE, SHIPPED_STORY)));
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
    refreshNow();
    download();
  });
  $('download-all').addEventListener('click', act(downloadAll));
  $('take-over').addEventListener('click', act(async () => openDraft(
    await studio.shelf.get(studio.draft.id) || { ...studio.draft, bytes: studio.bytes }, true)));
  $('share-story').addEventListener('click', act(share));
  $('play').addEventListener('click', () => play());
  $('play-room').addEventListener('click', () => play(startState.state()));
  $('ship').addEventListener('play', () => play(startState.state()));
  $('replay').addEventListener('click', replay);
  $('play-walkthrough').addEventListener('click', playWalkthrough);
  $('back').addEventListener('click', back);
  for (const tab of document.querySelectorAll('#views button')) {
    tab.addEventListener('click', () => showView(tab.dataset.view));
  }
  showView('map');
  $('show-path').addEventListener('click', () => {
    studio.ship.map.showPath = !studio.ship.map.showPath;
    studio.ship.drawShip();
    $('show-path').setAttribute('aria-pressed', String(studio.ship.map.showPath));
  });
  // A change not kept yet, or that could not be, is not left behind without a word.
  addEventListener('beforeunload', (event) => {
    if (!(studio.unsaved || studio.writing || studio.refreshing)) return;
    event.preventDefault();
    event.returnValue = 'unsaved';
  });
  $('loading').hidden = true;
  document.documentElement.dataset.ready = 'true';
  keepOffline();
  keepForOffline('keep-studio');
  askToKeep();
};

start().catch((error) => {
  $('loading').hidden = true;
  showNotice('The Studio cannot start: ' + error.message);
});

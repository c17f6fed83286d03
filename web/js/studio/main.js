// The Story Studio's start-up and controls: one story, shown as the ship with the room's form and
// as the file in the code editor, with storycheck's findings, summary and map beside them and a
// play-test at hand. The editor's document is the story; every edit from the form or the ship is
// asked of the engine (the file after it) and applied to the document as one transaction. The
// engine names every value and its place; the search runs in a Worker (checker.js).

import { showSvg } from '../author.js';
import { loadEngine } from '../engine.js';
import { saveFile, shareUrl, showLink } from '../share.js';
import { Draft } from '../storage.js';
import { byteToIndex, decodeStory, encodeStory } from '../text.js';
import { Checker } from './checker.js';
import { FileView } from './editor.js';
import { PlayTest } from './playtest.js';
import { ShipView, valueOf } from './ship.js';

const TEMPLATE = 'Template.txt';
const SHIPPED_STORY = 'Display.txt';
// The name under which a new story is downloaded: the name the game reads.
const NEW_NAME = 'Display.txt';

const $ = (id) => document.getElementById(id);
const notice = $('notice');
const summary = $('summary');
const findingsView = $('findings');
const storyMap = $('story-map');
const encoder = new TextEncoder();

let engine = null;
let file = null;        // the FileView
let ship = null;        // the ShipView
let playTest = null;
let draft = null;
let encoding = 'utf-8'; // the story's encoding, kept when it is saved
let story = null;       // the engine's studioValues of the document
let quick = null;       // the findings that need no search, of the document
let searched = null;    // the search's account of the document, once it has come
let bytes = null;       // the document's bytes
let places = null;      // byte offsets of the document to its places
let refreshing = 0;
let checker = null;

const showNotice = (text) => {
  notice.textContent = text;
  notice.hidden = !text;
};

const nameBytes = () => encoder.encode(draft.name || NEW_NAME);
const parse = (json) => JSON.parse(new TextDecoder(encoding).decode(json));

// The document's place of a value: [from, to).
const placeOf = (value) => [places.at(value.start), places.at(value.end)];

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
  const why = draft.save(text);
  showNotice(why || '');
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
    button.textContent = `Line ${finding.line}: ${finding.message}`;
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
    return { from, to, severity: finding.severity, message: finding.message };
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
  if (!result.done) return new TextDecoder().decode(result.bytes);
  file.replaceWith(new TextDecoder(encoding).decode(result.bytes));
  refresh();
  return null;
};

// The room and field of the value at the cursor, chosen in the form.
const followCursor = () => {
  const at = encodeStory(file.text().slice(0, file.cursor()), encoding).bytes.length;
  const value = story.values.find((v) => v.start <= at && at <= v.end) ||
    story.values.find((v) => v.start >= at);
  if (!value) return;
  if (value.x >= 0) ship.choose(value.x, value.y, value.field);
  else ship.choose(-1, -1, value.line);
};

// Shows the story `bytes` named `name` as a new document (undoable as one change).
const showStory = (storyBytes, name) => {
  const decoded = decodeStory(storyBytes);
  encoding = decoded.encoding;
  draft.startNew(name);
  $('file-name').textContent = name;
  file.replaceWith(decoded.text, 'input.open');
  refresh();
};

const fetchStory = async (path) => {
  const response = await fetch(path);
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
};

const download = () =>
  saveFile(new Blob([bytes], { type: 'text/plain' }), draft.name || NEW_NAME);

// The link carries the title the author gave, if any; the game's page otherwise names the story
// by its first words.
const share = async () => {
  const link = await shareUrl(bytes, new URL('./', location.href).href,
    $('share-title').value.trim() || null);
  await showLink($('share'), link, 'Link to this story on the game\'s page: ',
    'Download the file and share it instead.');
};

// The play-test, and the way back to where the author was.
let before = null;
const play = () => {
  if (refreshing) refresh();
  before = { focus: document.activeElement, scroll: file.view.scrollDOM.scrollTop, y: scrollY };
  $('editor-view').hidden = true;
  $('play-view').hidden = false;
  playTest.start(bytes);
  $('command').focus();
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
      showNotice('This story has no walkthrough: no game the search found reaches the final room.');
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
  draft = new Draft();
  let text = draft.text;
  if (text === null) {
    const template = await fetchStory(TEMPLATE);
    const decoded = decodeStory(template);
    text = decoded.text;
    encoding = decoded.encoding;
    draft.startNew(NEW_NAME);
  }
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
  file = new FileView($('file'), 'file-label', text, (update) => {
    if (update.docChanged) scheduleRefresh();
    const fromStudio = update.transactions.some((tr) => tr.isUserEvent('input.type.studio') ||
      tr.isUserEvent('select.studio') || tr.isUserEvent('input.open'));
    if (!fromStudio && update.view.hasFocus) setTimeout(followCursor, 0);
  });
  $('file-name').textContent = draft.name || NEW_NAME;
  playTest = new PlayTest(engine, {
    transcript: $('transcript'), status: $('status'), form: $('command-form'),
    input: $('command'), ended: $('ended'), endedText: $('ended-text'),
  });
  refresh();
  $('new-story').addEventListener('click', async () => showStory(await fetchStory(TEMPLATE), NEW_NAME));
  $('new-shipped').addEventListener('click', async () =>
    showStory(await fetchStory(SHIPPED_STORY), SHIPPED_STORY));
  $('open-story').addEventListener('change', async (event) => {
    const chosen = event.target.files[0];
    event.target.value = '';
    if (chosen) showStory(new Uint8Array(await chosen.arrayBuffer()), chosen.name);
  });
  $('download').addEventListener('click', () => {
    if (refreshing) refresh();
    download();
  });
  $('share-story').addEventListener('click', () => {
    if (refreshing) refresh();
    share();
  });
  $('play').addEventListener('click', play);
  $('play-walkthrough').addEventListener('click', playWalkthrough);
  $('back').addEventListener('click', back);
  $('loading').hidden = true;
  document.documentElement.dataset.ready = 'true';
  keepOffline();
};

start().catch((error) => {
  $('loading').hidden = true;
  showNotice('The Studio cannot start: ' + error.message);
});

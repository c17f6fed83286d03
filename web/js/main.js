// The page's start-up and controls: it hands the engine each typed line, shows what the engine
// writes, and draws the status line and the map from the state the engine exposes; for a story
// the player opened, it shows what the engine's storycheck says of it. Every rule of the game is
// in the engine; nothing here knows one.

import { showAuthor } from './author.js';
import { loadEngine } from './engine.js';
import { showMap } from './map.js';
import { shareUrl, storyFragment, storyFromFragment } from './share.js';
import { showStatus } from './status.js';
import * as storage from './storage.js';
import { Transcript } from './transcript.js';

const SHIPPED_STORY = 'Display.txt';

const $ = (id) => document.getElementById(id);
const form = $('command-form');
const input = $('command');
const statusView = $('status');
const mapView = $('map');
const notice = $('notice');
const shareButton = $('share-story');
const shareView = $('share');
const shareLink = $('share-link');
const authorView = { panel: $('author'), findings: $('findings'), map: $('story-map') };
const transcript = new Transcript($('transcript'));
const encoder = new TextEncoder();

let engine = null;        // the engine's binding, once loaded
let story = null;         // {bytes, opened, accepted}: the story being played
let lines = [];           // the lines the game has taken in this game
let pending = [];         // lines typed before the engine was ready
let historyIndex = 0;     // where the arrow keys stand in `lines`
let draft = '';           // what was typed before walking the history

const showNotice = (text) => {
  notice.textContent = text;
  notice.hidden = !text;
};

const showOutput = (bytes) => {
  transcript.appendOutput(bytes);
  if (bytes.length && !performance.getEntriesByName('derelict-first-text').length) {
    performance.mark('derelict-first-text');
  }
};

const showState = () => {
  const state = story && story.accepted ? engine.state() : null;
  showStatus(statusView, state);
  showMap(mapView, state);
};

// Shows in the Author panel what storycheck says of the story `bytes` named `name`, once the
// game's first text is on screen (the search may take a moment); the panel of the story played
// before is hidden meanwhile.
const showAuthorSoon = (bytes, name) => {
  authorView.panel.hidden = true;
  setTimeout(() => {
    if (story && story.bytes === bytes) {
      showAuthor(authorView, engine.author(encoder.encode(name), bytes));
    }
  }, 0);
};

// Hands one typed line to the game, echoed where the terminal would echo it; a line typed
// after the game has ended shows nothing.
const take = (line) => {
  if (!story || engine.over()) return;
  const bytes = encoder.encode(line);
  transcript.appendEcho(line, bytes);
  lines.push(line);
  showOutput(engine.feed(bytes));
};

const pump = () => {
  if (!engine || !story) return;
  const typed = pending;
  pending = [];
  for (const line of typed) take(line);
  if (typed.length) {
    storage.saveLines(story.bytes, lines);
    showState();
    transcript.scrollToEnd();
  }
};

// Starts a game of `bytes`, then plays again the lines kept for it, if `resume`.
const play = (bytes, opened, resume) => {
  story = { bytes, opened, accepted: false };
  transcript.clear(bytes);
  lines = [];
  const loaded = engine.load(bytes);
  story.accepted = loaded.accepted;
  showOutput(loaded.output);
  let kept = [];
  if (resume) {
    kept = storage.loadLines(bytes);
  } else {
    storage.forgetLines(bytes);
  }
  pending = kept.concat(pending);
  historyIndex = lines.length + pending.length;
  pump();
  showState();
  transcript.scrollToEnd();
  historyIndex = lines.length;
  shareButton.hidden = !opened;
  shareView.hidden = true;
};

const fetchShipped = async () => {
  const response = await fetch(SHIPPED_STORY);
  if (!response.ok) throw new Error(`${SHIPPED_STORY}: ${response.status}`);
  return new Uint8Array(await response.arrayBuffer());
};

const forgetFragment = () => history.replaceState(null, '', location.pathname + location.search);

// Plays a story the player chose; the address then carries it, so a reload goes on with it.
const openStory = async (file) => {
  const bytes = new Uint8Array(await file.arrayBuffer());
  showNotice('');
  play(bytes, true, true);
  showAuthorSoon(bytes, file.name);
  storage.saveName(bytes, file.name);
  try {
    history.replaceState(null, '', await shareUrl(bytes));
  } catch (e) {
    forgetFragment();
  }
  input.focus();
};

const newGame = async () => {
  if (!story || !story.accepted) {
    forgetFragment();
    play(await fetchShipped(), false, false);
    showAuthor(authorView, null);
  } else {
    play(story.bytes, story.opened, false);
  }
  showNotice('');
  input.focus();
};

const saveTranscript = () => {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(transcript.blob());
  link.download = 'transcript.txt';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
};

const share = async () => {
  const url = await shareUrl(story.bytes);
  shareLink.href = url;
  shareLink.textContent = url.length > 120 ? url.slice(0, 117) + '…' : url;
  shareView.hidden = false;
  try {
    await navigator.clipboard.writeText(url);
  } catch (e) {
    // No clipboard here: the link stands on the page to copy.
  }
};

form.addEventListener('submit', (event) => {
  event.preventDefault();
  pending.push(input.value);
  input.value = '';
  draft = '';
  pump();
  historyIndex = lines.length + pending.length;
  input.focus();
});
input.addEventListener('keydown', (event) => {
  if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
  const typed = lines.concat(pending);
  if (historyIndex === typed.length) draft = input.value;
  const next = historyIndex + (event.key === 'ArrowUp' ? -1 : 1);
  if (next < 0 || next > typed.length) return;
  event.preventDefault();
  historyIndex = next;
  input.value = next === typed.length ? draft : typed[next];
  input.setSelectionRange(input.value.length, input.value.length);
});
$('new-game').addEventListener('click', newGame);
$('save-transcript').addEventListener('click', saveTranscript);
shareButton.addEventListener('click', share);
$('open-story').addEventListener('change', (event) => {
  const file = event.target.files[0];
  event.target.value = '';
  if (file) openStory(file);
});
document.addEventListener('dragover', (event) => event.preventDefault());
document.addEventListener('drop', (event) => {
  event.preventDefault();
  const file = event.dataTransfer.files[0];
  if (file) openStory(file);
});

const start = async () => {
  input.focus();
  const fragment = storyFragment(location.hash);
  const shipped = fragment === null ? fetchShipped() : null;
  const loading = loadEngine();
  let bytes = null;
  let opened = false;
  if (fragment !== null) {
    try {
      bytes = await storyFromFragment(fragment);
      opened = true;
    } catch (e) {
      showNotice('This link is damaged: the story it carries cannot be read. ' +
        'Here is the shipped story instead.');
      forgetFragment();
    }
  }
  if (bytes === null) bytes = await (shipped || fetchShipped());
  engine = await loading;
  play(bytes, opened, true);
  if (opened) showAuthorSoon(bytes, storage.loadName(bytes) || SHIPPED_STORY);
  document.documentElement.dataset.ready = 'true';
};
start().catch((error) => showNotice('The game cannot start: ' + error.message));

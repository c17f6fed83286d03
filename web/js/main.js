// The page's start-up and controls: it hands the engine each typed line, shows what the engine
// writes, and draws the status line and the map from the state the engine exposes; for a story
// the player opened, it shows on request what the full engine's storycheck says of it (the game
// itself runs in the game-only engine). Each view's own module (transcript, prose, touch, author,
// status) draws its part; this one wires them. Every rule of the game is
// in the engine; nothing here knows one. Every action (a typed line, Open, a dropped file, New
// game, a link, a story chosen on the shelf) waits for the engine, in the order the player asked.

import { AuthorPanel } from './author.js';
import { FULL_ENGINE, GAME_ENGINE, loadEngine } from './engine.js';
import { showMap } from './map.js';
import { $, fetchBytes, GAME_ENDED, keepForOffline, keepOffline, SHIPPED_STORY,
  showNotice } from './page.js';
import { PlayState } from './play-state.js';
import { followLayoutChoice, titleFromText } from './prose.js';
import { LINK_LIMIT, saveFile, shareUrl, showLink, storyFragment, storyFromFragment,
  titleFragment } from './share.js';
import { loadShelf, showShelf } from './shelf.js';
import { readStatusOnRequest, showStatus } from './status.js';
import { chooseStory, chosenStory, Game, noteUnlinked, takeUnlinked } from './storage.js';
import { keepEndInView, setUpCommandButtons } from './touch.js';
import { Transcript } from './transcript.js';

const form = $('command-form');
const input = $('command');
const statusView = $('status');
const mapView = $('map');
const loadingView = $('loading');
const endedView = $('ended');
const endedText = $('ended-text');
const shareButton = $('share-story');
const shareView = $('share');
const shelfView = $('shelf');
const titleView = $('story-title');
const authorView = {
  panel: $('author'), toggle: $('author-toggle'), body: $('author-body'), findings: $('findings'),
  map: $('story-map'), dialog: $('map-dialog'), large: $('large-map'),
};
const transcript = new Transcript($('transcript'));
// The engine with storycheck, loaded the first time the author's view is opened.
let checker = null;
const authorPanel = new AuthorPanel(authorView, async (bytes, name) => {
  if (!checker) {
    checker = loadEngine(FULL_ENGINE);
    keepForOffline('keep-author');
  }
  return (await checker).author(encoder.encode(name), bytes);
});
const encoder = new TextEncoder();

const state = new PlayState(SHIPPED_STORY);
let actions = Promise.resolve();  // what the player asked, one after the other

// Runs `action` once the engine is ready and every action asked before it is done.
const act = (action) => {
  actions = actions.then(action).catch((error) => showNotice('Something went wrong: ' +
    error.message));
  return actions;
};

// Shows what the game wrote ({bytes, marks}, Engine.takeText()).
const showOutput = ({ bytes, marks }) => {
  transcript.appendOutput(bytes, marks);
  if (bytes.length && !performance.getEntriesByName('derelict-first-text').length) {
    performance.mark('derelict-first-text');
  }
};

// The status line, the map and, once the game is over, the note that says so.
const showState = () => {
  const { engine, story } = state;
  const shown = story && story.accepted ? engine.state() : null;
  showStatus(statusView, shown);
  showMap(mapView, shown);
  endedView.hidden = !(story !== null && engine.over());
  endedText.textContent = endedView.hidden ? '' : endedMessage();
};

// What the page says once the game is over; `refused`, a line typed since, was not played.
const endedMessage = (refused) => (state.story.accepted ? GAME_ENDED :
  'The game cannot play this story.') +
  (refused === undefined ? '' : ` “${refused}” was not played: New game starts a new one.`);

// Names the story being played on the page: `name`, else its first words.
const showTitle = (name) => {
  const { story } = state;
  story.name = name || titleFromText(transcript.element) || SHIPPED_STORY;
  titleView.textContent = story.name;
  document.title = `${story.name} · Derelict`;
};

// Hands one typed line to the game, echoed where the terminal would echo it. A line typed after
// the game has ended is not played: returns false.
const playLine = (line) => {
  if (!state.story || state.engine.over()) return false;
  const bytes = encoder.encode(line);
  transcript.appendEcho(line, bytes);
  state.took(line);
  showOutput(state.engine.play(bytes));
  return true;
};

// Plays the lines `typed`, keeping the game; says so of one typed after the end.
const playLines = (typed) => {
  const refused = typed.filter((line) => !playLine(line));
  if (typed.length > refused.length) {
    const why = state.game.save(state.lines);
    if (why) showNotice(why);
    showState();
    transcript.scrollToEnd();
  }
  if (refused.length) {
    endedView.hidden = false;
    endedText.textContent = endedMessage(refused[refused.length - 1]);
  }
};

// Plays the lines typed so far, once the game can take them.
const playPending = () => {
  if (state.ready) playLines(state.takePending());
};

// Starts a game of `bytes`, named `name` (else by its first words), then plays again the lines
// kept for it, if `resume`. A story the player opened offers its author's view.
const play = (bytes, opened, resume, name) => {
  const story = { bytes, opened, accepted: false, name: null, link: null };
  state.story = story;
  transcript.clear(bytes);
  state.restart();
  const loaded = state.engine.load(bytes);
  story.accepted = loaded.accepted;
  showOutput({ bytes: loaded.output, marks: loaded.marks });
  const game = new Game(bytes);
  state.game = game;
  if (!resume) game.restart();
  else if (!game.complete) {
    showNotice('This game could not be kept whole, as the browser\'s storage was full: it ' +
      `goes on from move ${game.lines.length}, the last one kept.`);
  }
  // The lines kept for the game first, then those typed meanwhile.
  playLines([...game.lines]);
  playLines(state.takePending());
  showState();
  transcript.scrollToEnd();
  state.walkToEnd();
  shareButton.hidden = !(opened && story.accepted);
  shareView.hidden = true;
  showTitle(name || game.name);
  authorPanel.offer(opened ? { bytes, name: story.name, game } : null);
  drawShelf();
};

// The shelf's title of its story of the moment; null when the shelf does not name it.
const shelfTitle = () =>
  (state.shelf.find((s) => s.file === state.shelfFile) || {}).title || null;

// The shelf's story of the moment, fetched once.
const fetchShipped = async () => {
  const file = state.shelfFile;
  if (state.shelfBytes.has(file)) return state.shelfBytes.get(file);
  const bytes = await fetchBytes(file);
  state.shelfBytes.set(file, bytes);
  return bytes;
};

// The shelf, with the story being played marked, unless it is one the player opened.
const drawShelf = () => {
  const { shelf, story } = state;
  const current = shelf.find((s) => s.file === state.shelfFile);
  showShelf(shelfView, shelf, story && !story.opened && current ? current.name : null,
    chooseFromShelf);
};

// Plays the shelf's story `chosen`, going on with its game where the player left it.
const chooseFromShelf = (chosen) => act(async () => {
  chooseStory(chosen.name);
  state.shelfFile = chosen.file;
  forgetFragment();
  noteUnlinked(null);
  showNotice('');
  play(await fetchShipped(), false, true, chosen.title);
  input.focus();
});

const forgetFragment = () => history.replaceState(null, '', location.pathname + location.search);

// Puts the story in the address, so that a reload goes on with it, when its link fits the limit.
const keepInAddress = async (name) => {
  const { story } = state;
  const link = await shareUrl(story.bytes, undefined, story.name).catch(() => null);
  story.link = link !== null && link.length <= LINK_LIMIT ? link : null;
  if (story.link) {
    history.replaceState(null, '', story.link);
    noteUnlinked(null);
  } else {
    forgetFragment();
    noteUnlinked(name);
  }
};

// Plays a story the player chose (a file); the address then carries it.
const openStory = (file) => {
  const reading = file.arrayBuffer();
  act(async () => {
    const bytes = new Uint8Array(await reading);
    showNotice('');
    play(bytes, true, true, file.name);
    state.game.setName(file.name);
    await keepInAddress(file.name);
    input.focus();
  });
};

const newGame = () => act(async () => {
  const { story } = state;
  if (!story || !story.accepted) {
    forgetFragment();
    noteUnlinked(null);
    play(await fetchShipped(), false, false, shelfTitle());
  } else {
    play(story.bytes, story.opened, false, story.name);
  }
  showNotice('');
  input.focus();
});

const saveTranscript = () => saveFile(transcript.blob(), 'transcript.txt');

const share = () => act(async () => {
  const { story } = state;
  const link = story.link || await shareUrl(story.bytes);
  await showLink(shareView, link, 'Link to this story: ', 'Share the file itself instead.');
});

// Plays `line` as typed in the command line.
const enter = (line) => {
  state.type(line);
  playPending();
  state.walkToEnd();
};

form.addEventListener('submit', (event) => {
  event.preventDefault();
  const line = input.value;
  input.value = '';
  enter(line);
  input.focus();
});
setUpCommandButtons($('command-buttons'), $('show-buttons'), enter);
keepEndInView(() => transcript.scrollToEnd());
followLayoutChoice($('terminal-layout'), transcript.element);
readStatusOnRequest($('read-status'), statusView, $('status-said'));
input.addEventListener('keydown', (event) => {
  if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
  const shown = state.walk(event.key === 'ArrowUp', input.value);
  if (shown === null) return;
  event.preventDefault();
  input.value = shown;
  input.setSelectionRange(input.value.length, input.value.length);
});
$('new-game').addEventListener('click', newGame);
$('ended-new-game').addEventListener('click', newGame);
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
const enlargeMap = () => {
  authorView.large.replaceChildren(...[...authorView.map.children].map((n) => n.cloneNode(true)));
  authorView.dialog.showModal();
};
authorView.map.addEventListener('click', enlargeMap);
$('enlarge-map').addEventListener('click', enlargeMap);

// A link to another story pasted into the address of the open page plays that story, after
// asking, when a game is in progress, whether to leave it (it is kept with its story).
const linkDialog = $('link-dialog');
const askToLeave = () => new Promise((resolve) => {
  linkDialog.returnValue = '';
  linkDialog.addEventListener('close', () => resolve(linkDialog.returnValue === 'play'),
    { once: true });
  linkDialog.showModal();
});
const followLink = () => act(async () => {
  const fragment = storyFragment(location.hash);
  const { engine, story } = state;
  if (fragment === null || !engine || (story && story.link === location.href)) return;
  const inProgress = story && state.lines.length > 0 && !engine.over();
  if (inProgress && !(await askToLeave())) {
    if (story.link) history.replaceState(null, '', story.link);
    else forgetFragment();
    return;
  }
  let bytes;
  try {
    bytes = await storyFromFragment(fragment);
  } catch (e) {
    showNotice('This link is damaged: the story it carries cannot be read.');
    if (story && story.link) history.replaceState(null, '', story.link);
    else forgetFragment();
    return;
  }
  showNotice('');
  noteUnlinked(null);
  play(bytes, true, true, titleFragment(location.hash));
  state.story.link = location.href;
  input.focus();
});
addEventListener('hashchange', followLink);

const start = async () => {
  input.focus();
  const loading = loadEngine(GAME_ENGINE);
  const read = await loadShelf();
  state.shelf = read.stories;
  if (read.error) showNotice(read.error);
  const chosen = state.shelf.find((s) => s.name === chosenStory()) || state.shelf[0];
  if (chosen) state.shelfFile = chosen.file;
  const fragment = storyFragment(location.hash);
  const shipped = fragment === null ? fetchShipped() : null;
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
  } else {
    const unlinked = takeUnlinked();
    if (unlinked !== null) {
      showNotice(`The story you opened, ${unlinked}, is too large for a link, so a reload ` +
        'cannot bring it back: here is the shipped story. Open the file again to go on.');
    }
  }
  if (bytes === null) bytes = await (shipped || fetchShipped());
  state.engine = await loading;
  if (opened) {
    play(bytes, true, true, titleFragment(location.hash));
    state.story.link = location.href;
  } else {
    play(bytes, false, true, shelfTitle());
  }
  loadingView.hidden = true;
  document.documentElement.dataset.ready = 'true';
  keepOffline(true);
};
actions = start().catch((error) => {
  loadingView.hidden = true;
  showNotice('The game cannot start: ' + error.message);
});

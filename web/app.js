// The page's front end: it hands the engine each typed line, shows what the engine writes, and
// draws the status line and the map from the state the engine exposes; for a story the player
// opened, it shows what the engine's storycheck says of it. Every rule of the game is in the
// engine; nothing here knows one.
'use strict';

(() => {
  const SHIPPED_STORY = 'Display.txt';
  const SHARE_PREFIX = '#story=';
  const MAP_WIDTH = 5;
  const MAP_HEIGHT = 4;
  // Bits of derelict_room (web/engine.h).
  const ROOM_VISITED = 1;
  const EXITS = [[2, 'n', 'north'], [4, 's', 'south'], [8, 'e', 'east'], [16, 'w', 'west']];

  const $ = (id) => document.getElementById(id);
  const transcriptView = $('transcript');
  const form = $('command-form');
  const input = $('command');
  const statusView = $('status');
  const mapView = $('map');
  const notice = $('notice');
  const shareButton = $('share-story');
  const shareView = $('share');
  const shareLink = $('share-link');
  const authorView = $('author');
  const findingsView = $('findings');
  const storyMapView = $('story-map');
  const encoder = new TextEncoder();

  let engine = null;        // the WebAssembly module, once loaded
  let story = null;         // {bytes, key, opened}: the story being played
  let decoder = null;       // turns the game's bytes into text for this story
  let transcriptBytes = []; // what a terminal would have shown, as byte chunks
  let lines = [];           // the lines the game has taken in this game
  let pending = [];         // lines typed before the engine was ready
  let historyIndex = 0;     // where the arrow keys stand in `lines`
  let draft = '';           // what was typed before walking the history

  // The engine's interface: bytes go in and out through the module's memory, unconverted.
  const copyIn = (bytes) => {
    const at = engine._derelict_buffer(bytes.length);
    engine.HEAPU8.set(bytes, at);
    return bytes.length;
  };
  const bytesAt = (at, size) => engine.HEAPU8.slice(at, at + size);
  const takeOutput = () => {
    const bytes = bytesAt(engine._derelict_output(), engine._derelict_output_size());
    engine._derelict_clear_output();
    return bytes;
  };

  const isUtf8 = (bytes) => {
    try {
      new TextDecoder('utf-8', { fatal: true }).decode(bytes);
      return true;
    } catch (e) {
      return false;
    }
  };

  // A short name for a story's bytes, under which its typed lines are kept.
  const storyKey = (bytes) => {
    let hash = 0x811c9dc5;
    for (let i = 0; i < bytes.length; i++) hash = Math.imul(hash ^ bytes[i], 0x01000193);
    return 'derelict.lines.' + (hash >>> 0).toString(16) + '.' + bytes.length;
  };

  // Where the name of an opened story is kept, beside its typed lines.
  const nameKey = (bytes) => storyKey(bytes).replace('.lines.', '.name.');

  const showNotice = (text) => {
    notice.textContent = text;
    notice.hidden = !text;
  };

  // Appends text to the transcript as a terminal would show it, `bytes` being what it showed.
  const append = (bytes, text, className) => {
    if (bytes.length === 0) return;
    transcriptBytes.push(bytes);
    if (className) {
      const span = document.createElement('span');
      span.className = className;
      span.textContent = text;
      transcriptView.appendChild(span);
    } else {
      transcriptView.appendChild(document.createTextNode(text));
    }
  };
  const scrollToEnd = () => {
    transcriptView.scrollTop = transcriptView.scrollHeight;
  };
  const showOutput = () => {
    const bytes = takeOutput();
    append(bytes, decoder.decode(bytes, { stream: true }));
    if (bytes.length && !performance.getEntriesByName('derelict-first-text').length) {
      performance.mark('derelict-first-text');
    }
  };

  const showState = () => {
    if (!story || !story.accepted) {
      statusView.textContent = '';
      mapView.replaceChildren();
      return;
    }
    statusView.textContent = `Health ${engine._derelict_health()} · Key level ` +
      `${engine._derelict_key_level()} · Weapon ${engine.UTF8ToString(engine._derelict_weapon())}` +
      ` · Medpacs ${engine._derelict_medpacs()}`;
    const x0 = engine._derelict_pos_x();
    const y0 = engine._derelict_pos_y();
    if (mapView.children.length !== MAP_WIDTH * MAP_HEIGHT) {
      const cells = [];
      for (let y = 0; y < MAP_HEIGHT; y++) {
        for (let x = 0; x < MAP_WIDTH; x++) {
          const cell = document.createElement('div');
          cell.dataset.x = x;
          cell.dataset.y = y;
          cells.push(cell);
        }
      }
      mapView.replaceChildren(...cells);
    }
    let visited = 0;
    for (const cell of mapView.children) {
      const x = +cell.dataset.x;
      const y = +cell.dataset.y;
      const room = engine._derelict_room(x, y);
      const exits = EXITS.filter(([bit]) => room & bit).map(([, side]) => side).join('');
      const className = 'room' + (room & ROOM_VISITED ? ' visited' : '') +
        (room & ROOM_VISITED && x === x0 && y === y0 ? ' current' : '');
      if (room & ROOM_VISITED) visited++;
      if (cell.className === className && (cell.dataset.exits || '') === exits) continue;
      cell.className = className;
      cell.dataset.exits = exits;
      cell.replaceChildren(...[...exits].map((side) => {
        const exit = document.createElement('span');
        exit.className = 'exit ' + side;
        return exit;
      }));
    }
    const here = engine._derelict_room(x0, y0);
    const ways = EXITS.filter(([bit]) => here & bit).map(([, , name]) => name);
    mapView.setAttribute('aria-label', `Map: ${visited} of ${MAP_WIDTH * MAP_HEIGHT} rooms ` +
      `visited; you are in the room at column ${x0 + 1}, row ${y0 + 1}` +
      (ways.length ? `, with exits ${ways.join(', ')}` : ''));
  };

  // Shows in the Author panel what storycheck says of the story `bytes` named `name`, or hides
  // the panel when `bytes` is null. The map is storycheck's own SVG, imported from a parsed
  // document so that nothing in it runs (the page's policy allows no inline script either).
  const showAuthor = (bytes, name) => {
    authorView.hidden = bytes === null;
    if (bytes === null) return;
    const nameBytes = encoder.encode(name);
    const at = engine._derelict_buffer(nameBytes.length + bytes.length);
    engine.HEAPU8.set(nameBytes, at);
    engine.HEAPU8.set(bytes, at + nameBytes.length);
    engine._derelict_author(nameBytes.length, bytes.length);
    const text = bytesAt(engine._derelict_author_text(), engine._derelict_author_text_size());
    const encoding = isUtf8(text) ? 'utf-8' : 'windows-1252';
    findingsView.textContent = new TextDecoder(encoding).decode(text);
    const svg = bytesAt(engine._derelict_author_svg(), engine._derelict_author_svg_size());
    const picture = svg.length ?
      new DOMParser().parseFromString(new TextDecoder().decode(svg), 'image/svg+xml') : null;
    if (picture && picture.documentElement.localName === 'svg' &&
        !picture.getElementsByTagName('parsererror').length) {
      storyMapView.replaceChildren(document.importNode(picture.documentElement, true));
    } else {
      storyMapView.replaceChildren();
    }
  };
  // The same, once the game's first text is on screen (the search may take a moment); the panel
  // of the story played before is hidden meanwhile.
  const showAuthorSoon = (bytes, name) => {
    authorView.hidden = true;
    setTimeout(() => {
      if (story && story.bytes === bytes) showAuthor(bytes, name);
    }, 0);
  };

  const saveLines = () => {
    try {
      localStorage.setItem(story.key, JSON.stringify(lines));
    } catch (e) {
      // Storage full or refused: the game goes on, only a reload will not resume it.
    }
  };

  // Hands one typed line to the game, echoed where the terminal would echo it; a line typed
  // after the game has ended shows nothing.
  const take = (line) => {
    if (!story || engine._derelict_over()) return;
    const bytes = encoder.encode(line);
    const echoed = new Uint8Array(bytes.length + 1);
    echoed.set(bytes);
    echoed[bytes.length] = 10;
    append(echoed, line + '\n', 'echo');
    lines.push(line);
    engine._derelict_feed(copyIn(bytes));
    showOutput();
  };

  const pump = () => {
    if (!engine || !story) return;
    const typed = pending;
    pending = [];
    for (const line of typed) take(line);
    if (typed.length) {
      saveLines();
      showState();
      scrollToEnd();
    }
  };

  // Starts a game of `bytes`, then plays again the lines kept for it, if `resume`.
  const play = (bytes, opened, resume) => {
    story = { bytes, opened, key: storyKey(bytes), accepted: false };
    decoder = new TextDecoder(isUtf8(bytes) ? 'utf-8' : 'windows-1252');
    transcriptView.replaceChildren();
    transcriptBytes = [];
    lines = [];
    story.accepted = engine._derelict_load(copyIn(bytes)) === 1;
    showOutput();
    let kept = [];
    if (resume) {
      try {
        kept = JSON.parse(localStorage.getItem(story.key) || '[]');
      } catch (e) {
        kept = [];
      }
    } else {
      try {
        localStorage.removeItem(story.key);
      } catch (e) {
        // No storage here: nothing was kept.
      }
    }
    pending = kept.filter((line) => typeof line === 'string').concat(pending);
    historyIndex = lines.length + pending.length;
    pump();
    showState();
    scrollToEnd();
    historyIndex = lines.length;
    shareButton.hidden = !opened;
    shareView.hidden = true;
  };

  // The link that carries a story in its fragment, deflated and in base64url.
  const shareUrl = async (bytes) => {
    const deflated = await new Response(
      new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer();
    let binary = '';
    const view = new Uint8Array(deflated);
    for (let i = 0; i < view.length; i += 0x8000) {
      binary += String.fromCharCode.apply(null, view.subarray(i, i + 0x8000));
    }
    const base64 = btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
    return location.href.split('#')[0] + SHARE_PREFIX + base64;
  };
  // The story carried by a shared link's fragment; throws when the link is damaged.
  const storyFromFragment = async (fragment) => {
    const base64 = fragment.replace(/-/g, '+').replace(/_/g, '/');
    const binary = atob(base64 + '='.repeat((4 - (base64.length % 4)) % 4));
    const deflated = Uint8Array.from(binary, (c) => c.charCodeAt(0));
    const inflated = new Blob([deflated]).stream()
      .pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(inflated).arrayBuffer());
  };

  const fetchShipped = async () => {
    const response = await fetch(SHIPPED_STORY);
    if (!response.ok) throw new Error(`${SHIPPED_STORY}: ${response.status}`);
    return new Uint8Array(await response.arrayBuffer());
  };

  // Plays a story the player chose; the address then carries it, so a reload goes on with it.
  const openStory = async (file) => {
    const bytes = new Uint8Array(await file.arrayBuffer());
    showNotice('');
    play(bytes, true, true);
    showAuthorSoon(bytes, file.name);
    try {
      localStorage.setItem(nameKey(bytes), file.name);
    } catch (e) {
      // No storage here: a reload names the story as the game does.
    }
    try {
      history.replaceState(null, '', await shareUrl(bytes));
    } catch (e) {
      history.replaceState(null, '', location.pathname + location.search);
    }
    input.focus();
  };

  const newGame = async () => {
    if (!story || !story.accepted) {
      history.replaceState(null, '', location.pathname + location.search);
      play(await fetchShipped(), false, false);
      showAuthor(null);
    } else {
      play(story.bytes, story.opened, false);
    }
    showNotice('');
    input.focus();
  };

  const saveTranscript = () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob(transcriptBytes, { type: 'application/octet-stream' }));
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
    const fragment = location.hash.startsWith(SHARE_PREFIX) ? location.hash.slice(SHARE_PREFIX.length) : null;
    const shipped = fragment === null ? fetchShipped() : null;
    const module = createDerelictEngine();
    let bytes = null;
    let opened = false;
    if (fragment !== null) {
      try {
        bytes = await storyFromFragment(fragment);
        opened = true;
      } catch (e) {
        showNotice('This link is damaged: the story it carries cannot be read. ' +
          'Here is the shipped story instead.');
        history.replaceState(null, '', location.pathname + location.search);
      }
    }
    if (bytes === null) bytes = await (shipped || fetchShipped());
    engine = await module;
    play(bytes, opened, true);
    let name = null;
    try {
      name = localStorage.getItem(nameKey(bytes));
    } catch (e) {
      // No storage here: the story is named as the game names it.
    }
    if (opened) showAuthorSoon(bytes, name || SHIPPED_STORY);
    document.documentElement.dataset.ready = 'true';
  };
  start().catch((error) => showNotice('The game cannot start: ' + error.message));
})();

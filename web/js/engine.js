// The binding to the game's WebAssembly engine (web/engine.h): the only module that calls into
// the engine or touches its memory. Bytes go in, bytes and state come out, unconverted.

import { MapFacts } from './map-facts.js';

// The two engines built from web/engine.cpp: the game alone, which the play page plays, and the
// full one, with storycheck and the Studio's operations.
export const GAME_ENGINE = { script: 'derelict-game.js', factory: 'createDerelictGame' };
export const FULL_ENGINE = { script: 'derelict-engine.js', factory: 'createDerelictEngine' };

export class Engine {
  constructor(module) {
    this.module = module;
    // The map's facts (map-facts.js), as the engine gives them.
    this.map = new MapFacts(module.UTF8ToString(module._derelict_map()));
  }

  // Copies `chunks` (byte arrays) one after the other into the engine's buffer.
  copyIn(...chunks) {
    const size = chunks.reduce((sum, chunk) => sum + chunk.length, 0);
    let at = this.module._derelict_buffer(size);
    for (const chunk of chunks) {
      this.module.HEAPU8.set(chunk, at);
      at += chunk.length;
    }
    return size;
  }

  bytesAt(at, size) {
    return this.module.HEAPU8.slice(at, at + size);
  }

  // What the game wrote since the last call: {bytes, marks}, marks being [offset, mark] pairs in
  // the order the output reached them, each mark named as the engine names it: where a text the
  // game printed through its wrapping rule starts (wrappedStart), where one of its pieces was cut
  // inside a word (brokenWord), where it ends (wrappedEnd).
  takeText() {
    const m = this.module;
    const bytes = this.bytesAt(m._derelict_output(), m._derelict_output_size());
    const flat = new Uint32Array(m.HEAPU8.buffer, m._derelict_marks(), m._derelict_marks_size());
    const marks = [];
    for (let i = 0; i + 1 < flat.length; i += 2) {
      marks.push([flat[i], this.map.markName(flat[i + 1])]);
    }
    m._derelict_clear_output();
    return { bytes, marks };
  }

  // Ends any game and starts one of the story `bytes`: {accepted, output, marks}, the output
  // being the game's first text or the console's message for a refused story, with its marks
  // (as takeText).
  load(bytes) {
    const accepted = this.module._derelict_load(this.copyIn(bytes)) === 1;
    const { bytes: output, marks } = this.takeText();
    return { accepted, output, marks };
  }

  // For the Studio's play-test: load, but the game starts from `state` ({x, y, health, medpacs,
  // keyLevel, damage, happened: for each room, row by row, the engine's names of what has
  // happened to it}) without its introduction, with the arrival text of its room. Not accepted,
  // with no game, for a state that cannot be played.
  loadAt(bytes, state) {
    const happened = Uint8Array.from(state.happened, (names) => this.map.happenedBits(names));
    const accepted = this.module._derelict_load_at(this.copyIn(bytes, happened) - happened.length,
      state.x, state.y, state.health, state.medpacs, state.keyLevel, state.damage) === 1;
    const { bytes: output, marks } = this.takeText();
    return { accepted, output, marks };
  }

  // Hands the game one typed line (bytes, without its line end); returns what it wrote, as
  // takeText.
  play(bytes) {
    this.module._derelict_feed(this.copyIn(bytes));
    return this.takeText();
  }

  // The same, returning only the bytes written.
  feed(bytes) {
    return this.play(bytes).bytes;
  }

  // True while no game is running: the story was refused or the game has ended.
  over() {
    return this.module._derelict_over() !== 0;
  }

  // The player's state, what the map may show of each room (derelict_room, row by row) and the
  // map's facts.
  state() {
    const m = this.module;
    const { map } = this;
    const rooms = new Int32Array(map.size);
    for (let y = 0; y < map.height; y++) {
      for (let x = 0; x < map.width; x++) rooms[map.cell(x, y)] = m._derelict_room(x, y);
    }
    return {
      health: m._derelict_health(),
      keyLevel: m._derelict_key_level(),
      weapon: m.UTF8ToString(m._derelict_weapon()),
      medpacs: m._derelict_medpacs(),
      x: m._derelict_pos_x(),
      y: m._derelict_pos_y(),
      rooms,
      map,
    };
  }

  // What storycheck says of the story `bytes` named by the bytes `name`: {accepted, text, svg},
  // text and svg as bytes (svg empty for a refused story).
  author(name, bytes) {
    const m = this.module;
    this.copyIn(name, bytes);
    const accepted = m._derelict_author(name.length, bytes.length) === 1;
    return {
      accepted,
      text: this.bytesAt(m._derelict_author_text(), m._derelict_author_text_size()),
      svg: this.bytesAt(m._derelict_author_svg(), m._derelict_author_svg_size()),
    };
  }

  // The Studio's questions (derelict_studio_* in web/engine.h). Each answers with the bytes of
  // derelict_result(), and `done`, false when an edit was refused (the bytes then say why).
  result(done) {
    const m = this.module;
    return { done, bytes: this.bytesAt(m._derelict_result(), m._derelict_result_size()) };
  }

  // The ship, the fields and every value of the story `bytes` named `name`, as JSON bytes.
  studioValues(name, bytes) {
    this.module._derelict_studio_values(this.copyIn(name, bytes) - bytes.length, bytes.length);
    return this.result(true).bytes;
  }

  // storycheck's account of the story, as JSON bytes; with `search`, after the search, which
  // tells `progress` (if given) the game states it holds as it goes.
  studioCheck(name, bytes, search, progress) {
    this.module.onSearchProgress = progress || null;
    this.copyIn(name, bytes);
    this.module._derelict_studio_check(name.length, bytes.length, search ? 1 : 0);
    this.module.onSearchProgress = null;
    return this.result(true).bytes;
  }

  // The story with its `index`-th value replaced by the bytes `value`.
  studioReplace(bytes, index, value) {
    this.copyIn(bytes, value);
    return this.result(this.module._derelict_studio_replace(bytes.length, index, value.length) === 1);
  }

  // The story with rooms[x][y]'s exit `direction` (an index of the directions) set or taken away.
  studioExit(bytes, x, y, direction, exit, key) {
    this.copyIn(bytes);
    return this.result(this.module._derelict_studio_exit(bytes.length, x, y, direction,
      exit ? 1 : 0, key) === 1);
  }

  // The text `bytes` as the game prints it.
  studioWrap(bytes) {
    this.module._derelict_studio_wrap(this.copyIn(bytes));
    return this.result(true).bytes;
  }
}

// Loads the engine `which` (FULL_ENGINE unless given: its script, which fetches its .wasm);
// resolves to its binding. In a Worker the script is imported; on a page it is added to the
// document, once.
export const loadEngine = async (which = FULL_ENGINE) => {
  if (!globalThis[which.factory] && typeof document === 'undefined') {
    importScripts(which.script);
  }
  if (!globalThis[which.factory]) {
    await new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = which.script;
      script.onload = resolve;
      script.onerror = () => reject(new Error(which.script + ' cannot be loaded'));
      document.head.appendChild(script);
    });
  }
  return new Engine(await globalThis[which.factory]());
};

// The state a play-test starts from in a room: the player's health, medpacs, key level and
// weapon, and for each other room whether its alien is dead and its items taken. Its defaults are
// the engine's: the state in which the shortest walkthrough first comes to the room (the search's
// "arrivals"), else the state every game starts in. The form lets the author change it before
// playing.

import {
  HAPPENED_ALIEN_DEAD, HAPPENED_KEY_TAKEN, HAPPENED_MEDPAC_TAKEN, HAPPENED_RIFLE_TAKEN,
} from '../engine.js';

// What may happen to a room: its HAPPENED_ bit, the member of the engine's state that says so,
// what the form calls it, and the field of the record that gives the room the alien or item.
export const HAPPENINGS = [
  [HAPPENED_ALIEN_DEAD, 'alienDead', 'alien dead', 'alienHealth'],
  [HAPPENED_KEY_TAKEN, 'keyTaken', 'key taken', 'hasKey'],
  [HAPPENED_MEDPAC_TAKEN, 'medpacTaken', 'medpac taken', 'hasMedpac'],
  [HAPPENED_RIFLE_TAKEN, 'rifleTaken', 'rifle taken', 'hasRifle'],
];

const element = (tag, props = {}, ...children) => {
  const node = document.createElement(tag);
  Object.assign(node, props);
  node.append(...children);
  return node;
};

// A number for each room of `map` (studioValues' map), row by row, each 0.
const eachRoom = (map) => new Array(map.width * map.height).fill(0);

// The state for Engine.loadAt from one the engine wrote (writeStartState), played in room (x, y)
// of `map`.
const fromEngine = (written, x, y, map) => {
  const happened = eachRoom(map);
  for (const room of written.rooms) {
    happened[room.y * map.width + room.x] = HAPPENINGS.reduce((bits, [bit, member]) =>
      bits | (room[member] ? bit : 0), 0);
  }
  return { x, y, health: written.health, medpacs: written.medpacs, keyLevel: written.keyLevel,
    damage: written.damage, happened };
};

// The default state of room (x, y) for the story `story` (studioValues) and the search's account
// `searched` (null until it has come): {state, from}, from being 'walkthrough' when the
// walkthrough comes to the room, 'start' when it does not, 'searching' before the search answers.
export const defaultState = (story, searched, x, y) => {
  const arrival = searched && searched.arrivals ?
    searched.arrivals.find((a) => a.x === x && a.y === y) : null;
  if (arrival) return { state: fromEngine(arrival, x, y, story.map), from: 'walkthrough' };
  return { state: fromEngine(story.play.start, x, y, story.map),
    from: searched ? 'start' : 'searching' };
};

// What each room holds as the story file says: for each room, row by row, the HAPPENED_ bits
// that can happen to it.
export const holdings = (story) => {
  const held = eachRoom(story.map);
  const fieldBits = new Map(HAPPENINGS.map(([bit, , , name]) =>
    [story.fields.findIndex((f) => f.name === name), bit]));
  for (const value of story.values) {
    if (value.x < 0 || !fieldBits.has(value.field) || !(value.value > 0)) continue;
    held[value.y * story.map.width + value.x] |= fieldBits.get(value.field);
  }
  return held;
};

// The state in words, for the play-test's note.
export const describeState = (story, state) => {
  const weapon = story.play.weapons.find((w) => w.damage === state.damage);
  const count = (bit) => state.happened.filter((bits) => bits & bit).length;
  const dead = count(HAPPENED_ALIEN_DEAD);
  const taken = state.happened.filter((bits) => bits & ~HAPPENED_ALIEN_DEAD).length;
  return `Started in room [${state.x}][${state.y}] with health ${state.health}, ` +
    `${state.medpacs} medpacs, key level ${state.keyLevel} and the ` +
    `${weapon ? weapon.name : `weapon of damage ${state.damage}`}; ` +
    `${dead} alien${dead === 1 ? '' : 's'} dead elsewhere, items taken in ${taken} ` +
    `room${taken === 1 ? '' : 's'}.`;
};

const FROM_NOTES = {
  walkthrough: 'As the shortest walkthrough first comes to this room.',
  start: 'The walkthrough never comes to this room: the pack every game starts with.',
  searching: 'The pack every game starts with, until the search finds the walkthrough.',
};

// The form of the start state of the room chosen, in `element`.
export class StartStateForm {
  constructor(element) {
    this.element = element;
    this.shown = null;     // the defaults and holdings the form was drawn with
    this.changed = false;  // true once the author has changed the form
    this.searched = null;  // the last search's account
  }

  // Draws the form of room (x, y) with its defaults; the author's changes stay while the room
  // and its defaults stay the same.
  // While the search of a change runs, the last search's walkthrough gives the defaults.
  show(story, searched, x, y) {
    if (searched) this.searched = searched;
    const { state, from } = defaultState(story, searched || this.searched || null, x, y);
    const held = holdings(story);
    const key = JSON.stringify([state, held]);
    const sameRoom = this.room && this.room.x === x && this.room.y === y;
    if (sameRoom && (this.shown === key || this.changed)) return;
    this.shown = key;
    this.room = { x, y };
    this.changed = false;
    this.story = story;
    const id = (name) => `start-${name}`;
    const number = (name, label, value, min, max) => element('p', {},
      element('label', { htmlFor: id(name), textContent: label + ' ' }),
      element('input', { type: 'number', id: id(name), value, min, max, step: 1 }));
    const weapon = element('select', { id: id('weapon') },
      ...story.play.weapons.map((w) => element('option', { value: w.damage, textContent: w.name,
        selected: w.damage === state.damage })));
    const rooms = [];
    const { map } = story;
    for (let row = 0; row < map.height; row++) {
      for (let column = 0; column < map.width; column++) {
        const at = row * map.width + column;
        if ((column === x && row === y) || !held[at]) continue;
        const boxes = HAPPENINGS.filter(([bit]) => held[at] & bit).map(([bit, member, label]) => {
          const box = element('input', { type: 'checkbox', id: id(`${column}-${row}-${member}`),
            checked: (state.happened[at] & bit) !== 0 });
          box.dataset.room = at;
          box.dataset.bit = bit;
          return element('label', {}, box, ` ${label}`);
        });
        rooms.push(element('li', {}, `[${column}][${row}]: `, ...boxes));
      }
    }
    this.element.replaceChildren(
      element('p', { className: 'hint', textContent: FROM_NOTES[from] }),
      number('health', 'Health', state.health, 1, story.play.health),
      number('medpacs', 'Medpacs', state.medpacs, 0, story.play.medpacs),
      number('key', 'Key level', state.keyLevel, -99, 99),
      element('p', {}, element('label', { htmlFor: id('weapon'), textContent: 'Weapon ' }),
        weapon),
      rooms.length ? element('p', { textContent: 'The other rooms:' }) : '',
      rooms.length ? element('ul', { className: 'start-rooms' }, ...rooms) : '');
    this.element.oninput = () => {
      this.changed = true;
    };
  }

  // The state the form holds, for Engine.loadAt: numbers brought within their bounds.
  state() {
    const read = (name, min, max) => {
      const value = Math.trunc(Number(this.element.querySelector(`#start-${name}`).value));
      return Number.isFinite(value) ? Math.min(max, Math.max(min, value)) : min;
    };
    const happened = eachRoom(this.story.map);
    for (const box of this.element.querySelectorAll('input[type=checkbox]')) {
      if (box.checked) happened[+box.dataset.room] |= +box.dataset.bit;
    }
    return {
      x: this.room.x, y: this.room.y,
      health: read('health', 1, this.story.play.health),
      medpacs: read('medpacs', 0, this.story.play.medpacs),
      keyLevel: read('key', -99, 99),
      damage: +this.element.querySelector('#start-weapon').value,
      happened,
    };
  }
}

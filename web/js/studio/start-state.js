// The state a play-test starts from in a room: the player's health, medpacs, key level and
// weapon, and for each other room whether its alien is dead and its items taken. Its defaults are
// the engine's: the state in which the shortest walkthrough first comes to the room (the search's
// "arrivals"), else the state every game starts in. The form lets the author change it before
// playing.

// What has happened to a room is a list of the engine's names for it (story.play.happenings):
// its alien killed (alienDead), its items taken.
const ALIEN_DEAD = 'alienDead';

const element = (tag, props = {}, ...children) => {
  const node = document.createElement(tag);
  Object.assign(node, props);
  node.append(...children);
  return node;
};

// An empty list for each room of `map` (studioValues' map), row by row.
const eachRoom = (map) => Array.from({ length: map.width * map.height }, () => []);

// The state for Engine.loadAt from one the engine wrote (writeStartState) of `story`, played in
// room (x, y).
const fromEngine = (written, x, y, story) => {
  const { map } = story;
  const happened = eachRoom(map);
  for (const room of written.rooms) {
    happened[room.y * map.width + room.x] = story.play.happenings.map((h) => h.name)
      .filter((name) => room[name]);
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
  if (arrival) return { state: fromEngine(arrival, x, y, story), from: 'walkthrough' };
  return { state: fromEngine(story.play.start, x, y, story),
    from: searched ? 'start' : 'searching' };
};

// What can happen to each room, row by row, as the engine says of the story file: the names of
// its happenings.
export const holdings = (story) => {
  const held = eachRoom(story.map);
  for (const room of story.rooms) held[room.y * story.map.width + room.x] = room.happenings;
  return held;
};

// The state in words, for the play-test's note.
export const describeState = (story, state) => {
  const weapon = story.play.weapons.find((w) => w.damage === state.damage);
  const dead = state.happened.filter((names) => names.includes(ALIEN_DEAD)).length;
  const taken = state.happened.filter((names) => names.some((n) => n !== ALIEN_DEAD)).length;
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
  kept: 'As you set it for this room.',
};

// The form of the start state of the room chosen, in `element`.
export class StartStateForm {
  constructor(element) {
    this.element = element;
    this.shown = null;     // the defaults and holdings the form was drawn with
    this.changed = false;  // true once the author has changed the form
    this.searched = null;  // the last search's account
    this.kept = new Map(); // by "x,y", the state the author set for a room, for this session
  }

  // Draws the form of room (x, y): the state the author set for it earlier in the session, else
  // its defaults. The author's changes stay while the room stays chosen, and come back with it.
  // While the search of a change runs, the last search's walkthrough gives the defaults.
  show(story, searched, x, y) {
    if (searched) this.searched = searched;
    const { state: defaults, from: said } =
      defaultState(story, searched || this.searched || null, x, y);
    const held = holdings(story);
    const key = JSON.stringify([defaults, held]);
    const sameRoom = this.room && this.room.x === x && this.room.y === y;
    if (sameRoom && (this.shown === key || this.changed)) return;
    this.shown = key;
    this.room = { x, y };
    this.story = story;
    const kept = this.kept.get(`${x},${y}`);
    this.changed = Boolean(kept);
    const state = kept || defaults;
    const from = kept ? 'kept' : said;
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
        if ((column === x && row === y) || !held[at].length) continue;
        const boxes = story.play.happenings.filter(({ name }) => held[at].includes(name))
          .map(({ name, label }) => {
            const box = element('input', { type: 'checkbox', id: id(`${column}-${row}-${name}`),
              checked: state.happened[at].includes(name) });
            box.dataset.room = at;
            box.dataset.happening = name;
            return element('label', {}, box, ` ${label}`);
          });
        rooms.push(element('li', {}, `[${column}][${row}]: `, ...boxes));
      }
    }
    const reset = kept ? element('button', { type: 'button', id: id('reset'),
      textContent: 'Back to the defaults' }) : '';
    if (reset) {
      reset.addEventListener('click', () => {
        this.kept.delete(`${x},${y}`);
        this.changed = false;
        this.shown = null;
        this.show(this.story, null, x, y);
        this.element.querySelector('input, select').focus();
      });
    }
    this.element.replaceChildren(
      element('p', { className: 'hint' }, FROM_NOTES[from], reset ? ' ' : '', reset),
      number('health', 'Health', state.health, 1, story.play.health),
      number('medpacs', 'Medpacs', state.medpacs, 0, story.play.medpacs),
      number('key', 'Key level', state.keyLevel, -99, 99),
      element('p', {}, element('label', { htmlFor: id('weapon'), textContent: 'Weapon ' }),
        weapon),
      rooms.length ? element('p', { textContent: 'The other rooms:' }) : '',
      rooms.length ? element('ul', { className: 'start-rooms' }, ...rooms) : '');
    this.element.oninput = () => {
      this.changed = true;
      this.kept.set(`${x},${y}`, this.state());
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
      if (box.checked) happened[+box.dataset.room].push(box.dataset.happening);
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

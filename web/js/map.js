// The map of the rooms visited: one cell a room, with its exits, the current room marked; its
// label tells a screen reader the same.

import { EXITS, MAP_HEIGHT, MAP_WIDTH, ROOM_VISITED } from './engine.js';

// Draws `state` (Engine.state()) in `element`, or empties it when no game is being played.
// Only the cells that changed are drawn again.
export const showMap = (element, state) => {
  if (!state) {
    element.replaceChildren();
    return;
  }
  if (element.children.length !== MAP_WIDTH * MAP_HEIGHT) {
    const cells = [];
    for (let y = 0; y < MAP_HEIGHT; y++) {
      for (let x = 0; x < MAP_WIDTH; x++) {
        const cell = document.createElement('div');
        cell.dataset.x = x;
        cell.dataset.y = y;
        cells.push(cell);
      }
    }
    element.replaceChildren(...cells);
  }
  const roomAt = (x, y) => (x >= 0 && x < MAP_WIDTH && y >= 0 && y < MAP_HEIGHT ?
    state.rooms[y * MAP_WIDTH + x] : 0);
  let visited = 0;
  for (const cell of element.children) {
    const x = +cell.dataset.x;
    const y = +cell.dataset.y;
    const room = roomAt(x, y);
    const exits = EXITS.filter(([bit]) => room & bit).map(([, side]) => side).join('');
    const className = 'room' + (room & ROOM_VISITED ? ' visited' : '') +
      (room & ROOM_VISITED && x === state.x && y === state.y ? ' current' : '');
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
  const here = roomAt(state.x, state.y);
  const ways = EXITS.filter(([bit]) => here & bit).map(([, , name]) => name);
  element.setAttribute('aria-label', `Map: ${visited} of ${MAP_WIDTH * MAP_HEIGHT} rooms ` +
    `visited; you are in the room at column ${state.x + 1}, row ${state.y + 1}` +
    (ways.length ? `, with exits ${ways.join(', ')}` : ''));
};

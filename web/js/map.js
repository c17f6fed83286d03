// The map of the rooms visited: one cell a room, with its exits, the current room marked; its
// label tells a screen reader the same.

// Draws `state` (Engine.state()) in `element`, or empties it when no game is being played.
// Only the cells that changed are drawn again.
export const showMap = (element, state) => {
  if (!state) {
    element.replaceChildren();
    return;
  }
  const { map } = state;
  if (element.children.length !== map.size) {
    const cells = [];
    for (let y = 0; y < map.height; y++) {
      for (let x = 0; x < map.width; x++) {
        const cell = document.createElement('div');
        cell.dataset.x = x;
        cell.dataset.y = y;
        cells.push(cell);
      }
    }
    element.replaceChildren(...cells);
  }
  const roomAt = (x, y) => (map.onMap(x, y) ? state.rooms[map.cell(x, y)] : 0);
  let visited = 0;
  for (const cell of element.children) {
    const x = +cell.dataset.x;
    const y = +cell.dataset.y;
    const room = roomAt(x, y);
    const exits = map.exitsOf(room).map((exit) => exit.letter).join('');
    const className = 'room' + (map.visited(room) ? ' visited' : '') +
      (map.visited(room) && x === state.x && y === state.y ? ' current' : '');
    if (map.visited(room)) visited++;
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
  const ways = map.exitsOf(here).map((exit) => exit.name);
  element.setAttribute('aria-label', `Map: ${visited} of ${map.size} rooms ` +
    `visited; you are in the room at column ${state.x + 1}, row ${state.y + 1}` +
    (ways.length ? `, with exits ${ways.join(', ')}` : ''));
};

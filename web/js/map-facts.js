// The map's facts as the engine gives them (derelict_map, web/map_facts.h): its size, the start
// and final rooms, the bits of what the map may show of a room, the names of the marks of the
// game's wrapped texts, and the bits of what has happened to a room in a play-test's state. Nothing here restates them; the page, the Studio and the site's
// build all read them from the engine.

export class MapFacts {
  // `json`: the text of derelict_map.
  constructor(json) {
    const facts = JSON.parse(json);
    this.width = facts.width;
    this.height = facts.height;
    this.start = facts.start;
    this.final = facts.final;
    this.visitedBit = facts.visited;
    this.exits = facts.exits;  // [{bit, letter, name}], in the engine's order of the directions
    this.markNames = new Map(Object.entries(facts.marks).map(([name, mark]) => [mark, name]));
    this.happened = facts.happened;  // {name: bit}, by the engine's names (alienDead, ...)
  }

  // The number of rooms.
  get size() {
    return this.width * this.height;
  }

  onMap(x, y) {
    return x >= 0 && x < this.width && y >= 0 && y < this.height;
  }

  // Where rooms[x][y] stands in a list of the rooms row by row (Engine.state().rooms).
  cell(x, y) {
    return y * this.width + x;
  }

  // Whether the player has stood in a room the engine shows as `shown` (derelict_room).
  visited(shown) {
    return (shown & this.visitedBit) !== 0;
  }

  // The exits (as in `exits`) of a room the engine shows as `shown`.
  exitsOf(shown) {
    return this.exits.filter((exit) => shown & exit.bit);
  }

  // The byte derelict_load_at reads for a room to which the happenings named `names` have
  // happened.
  happenedBits(names) {
    return names.reduce((bits, name) => bits | this.happened[name], 0);
  }

  // The name (wrappedStart, brokenWord or wrappedEnd) of the engine's mark number `mark`.
  markName(mark) {
    return this.markNames.get(mark);
  }
}

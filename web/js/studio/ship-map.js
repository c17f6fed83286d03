// The ship's map: every room with the first words of its description and what it holds, every
// exit as an arrow the way it leads (a padlock with its key level where the start's keys do not
// open it), the start and final rooms, the rooms no game reaches and the walkthrough's path, all
// as the engine reports them. One SVG scaled to its box draws it; buttons laid over it choose a
// room, the introduction and endings, or add and take away an exit.

const SVG = 'http://www.w3.org/2000/svg';

// The drawing's own units: a room is ROOM square in a cell of CELL, the exits' lanes in the gap
// between two rooms; the story's texts have a strip above the rooms.
const ROOM = 88;
const CELL = 132;
const GAP = CELL - ROOM;
const PAD = 10;
const STRIP = 46;

const svgNode = (tag, attributes = {}, text = null) => {
  const node = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, value);
  if (text !== null) node.textContent = text;
  return node;
};

// The first words of `text`, in at most `lines` lines of about `width` characters; an ellipsis
// where some are left out.
export const titleLines = (text, width = 11, lines = 2) => {
  const out = [''];
  const cut = (line) => (line.length > width ? line.slice(0, width - 1) + '…' : line);
  for (const word of text.trim().split(/\s+/).filter(Boolean)) {
    const line = out[out.length - 1];
    if (!line || line.length + 1 + word.length <= width) {
      out[out.length - 1] = line ? `${line} ${word}` : word;
    } else if (out.length < lines) {
      out.push(word);
    } else {
      out[lines - 1] = cut(line + ' ').slice(0, width - 1).trimEnd() + '…';
      return out.map(cut);
    }
  }
  return out.filter(Boolean).map(cut);
};

// The places on the drawing: a room's top left corner, its centre.
// What studioValues says of rooms[x][y]: its ways, alien, items and exits.
const roomOf = (story, x, y) => story.rooms.find((r) => r.x === x && r.y === y);

const left = (x) => PAD + x * CELL;
const top = (y) => PAD + STRIP + y * CELL;

// The lane of the way from room (x, y) one step (dx, dy): {x, y, w, h} in the drawing's units.
// Between two rooms side by side, the way east takes the upper half of the gap and the way west
// the lower; between two rooms one above the other, the way south the left half, north the right.
const lane = (x, y, dx, dy) => {
  if (dx) {
    const gx = dx > 0 ? left(x) + ROOM : left(x) - GAP;
    return { x: gx, y: top(y) + (dx > 0 ? 0 : ROOM / 2), w: GAP, h: ROOM / 2 };
  }
  const gy = dy > 0 ? top(y) + ROOM : top(y) - GAP;
  return { x: left(x) + (dy > 0 ? 0 : ROOM / 2), y: gy, w: ROOM / 2, h: GAP };
};

export class ShipMap {
  // `box`: the element the map fills; `actions`: {select(x, y), story(), exit(x, y, direction,
  // open), play(x, y)}.
  constructor(box, actions) {
    this.box = box;
    this.actions = actions;
    this.built = null;
    this.showPath = false;
  }

  // The size of the drawing, for a map `map` of the engine's studioValues.
  static size(map) {
    return { w: 2 * PAD + map.width * CELL - GAP, h: 2 * PAD + STRIP + map.height * CELL - GAP };
  }

  // Lays the buttons over the drawing, once for a map of this size.
  build(story) {
    const { map, rooms, directions } = story;
    const { w, h } = ShipMap.size(map);
    this.box.style.aspectRatio = `${w} / ${h}`;
    this.box.style.setProperty('--ratio', w / h);
    const place = (node, r) => {
      node.style.left = `${(100 * r.x) / w}%`;
      node.style.top = `${(100 * r.y) / h}%`;
      node.style.width = `${(100 * r.w) / w}%`;
      node.style.height = `${(100 * r.h) / h}%`;
    };
    this.svg = svgNode('svg', { viewBox: `0 0 ${w} ${h}`, 'aria-hidden': 'true' });
    const texts = document.createElement('button');
    texts.type = 'button';
    texts.className = 'map-texts';
    texts.setAttribute('aria-label', 'Introduction and endings');
    texts.addEventListener('click', () => this.actions.select(-1, -1));
    place(texts, { x: PAD, y: PAD, w: w - 2 * PAD, h: STRIP - 12 });
    this.texts = texts;
    const buttons = [];
    this.rooms = [];
    this.ways = [];
    for (const room of rooms) {
      const { x, y } = room;
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'room-button';
      button.dataset.x = x;
      button.dataset.y = y;
      button.addEventListener('click', () => this.actions.select(x, y));
      button.addEventListener('dblclick', () => this.actions.play(x, y));
      button.addEventListener('keydown', (event) => this.step(event, x, y));
      place(button, { x: left(x), y: top(y), w: ROOM, h: ROOM });
      buttons.push(button);
      this.rooms.push(button);
      room.ways.forEach((to, d) => {
        if (!to) return;
        const way = document.createElement('button');
        way.type = 'button';
        way.className = 'way';
        way.dataset.x = x;
        way.dataset.y = y;
        way.dataset.direction = d;
        way.addEventListener('click', () => this.actions.exit(x, y, d,
          way.getAttribute('aria-pressed') !== 'true'));
        place(way, lane(x, y, to[0] - x, to[1] - y));
        buttons.push(way);
        this.ways.push(way);
      });
    }
    this.box.replaceChildren(this.svg, texts, ...buttons);
    this.built = `${map.width}x${map.height}:${directions.length}`;
    this.drawn = null;
  }

  // The arrow keys on a room move the focus to the room drawn beside it that way.
  step(event, x, y) {
    const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
    const step = steps[event.key];
    if (!step || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    const next = this.rooms.find((b) => +b.dataset.x === x + step[0] &&
      +b.dataset.y === y + step[1]);
    if (!next) return;
    event.preventDefault();
    next.focus();
  }

  // Draws `story` (studioValues) with `searched` (the search's account, or null while it runs),
  // `chosen` the room in the form ({x, y}) or null for the story's texts; `locked` whether the
  // buttons change nothing. A drawing that would come out the same is left as it is.
  draw(story, searched, chosen, locked) {
    const { map, directions, holds, values } = story;
    if (this.built !== `${map.width}x${map.height}:${directions.length}`) this.build(story);
    // Every value drawn: of the texts, the first words of the rooms' titles and the story's own.
    const drawn = JSON.stringify([map, story.rooms, directions, holds,
      Boolean(story.error), values.filter((v) => v.kind === 'text').map((v) =>
        (v.x < 0 ? titleLines(v.value, 40, 1) : v.field === holds.title ? titleLines(v.value) :
          null)),
      searched && searched.reached, this.showPath && searched && searched.path, chosen, locked]);
    if (drawn === this.drawn) return;
    this.drawn = drawn;
    const titles = new Map();
    for (const v of values) {
      if (v.x >= 0 && v.field === holds.title) titles.set(v.x + ',' + v.y, v.value);
    }
    const complete = !story.error;
    const { w } = ShipMap.size(map);
    const layers = { rooms: svgNode('g'), ways: svgNode('g'), path: svgNode('g') };

    // The story's texts.
    const intro = values.find((v) => v.x < 0 && v.kind === 'text');
    const strip = svgNode('g', { class: 'texts' + (chosen ? '' : ' chosen') });
    strip.append(svgNode('rect', { x: PAD, y: PAD, width: w - 2 * PAD, height: STRIP - 12,
      rx: 6 }));
    strip.append(svgNode('text', { x: PAD + 10, y: PAD + 22 },
      'Introduction and endings' + (intro ? ': ' + titleLines(intro.value, 40, 1)[0] : '')));
    layers.rooms.append(strip);

    for (const button of this.rooms) {
      const x = +button.dataset.x;
      const y = +button.dataset.y;
      const start = x === map.start[0] && y === map.start[1];
      const final = x === map.final[0] && y === map.final[1];
      const reach = searched && searched.reached ? searched.reached[y * map.width + x] : null;
      const isChosen = chosen && chosen.x === x && chosen.y === y;
      const g = svgNode('g', { class: 'room' + (isChosen ? ' chosen' : '') +
        (reach === 'no' ? ' unreached' : '') + (start ? ' start' : '') + (final ? ' final' : '') });
      g.append(svgNode('rect', { x: left(x), y: top(y), width: ROOM, height: ROOM, rx: 7 }));
      const marks = [start ? 'START' : '', final ? 'FINAL' : '',
        reach === 'no' ? 'NO GAME' : reach === 'undecided' ? '?' : ''].filter(Boolean);
      // One mark a line (FINAL and NO GAME side by side would not fit), the title below them.
      marks.forEach((mark, i) => g.append(svgNode('text',
        { x: left(x) + 6, y: top(y) + 14 + 12 * i, class: 'mark' }, mark)));
      const below = 12 * Math.max(0, marks.length - 1);
      const title = titleLines(String(titles.get(x + ',' + y) ?? ''));
      title.forEach((line, i) => g.append(svgNode('text',
        { x: left(x) + 6, y: top(y) + 32 + below + 15 * i, class: 'title' }, line)));
      const said = [];
      let ix = left(x) + 5;
      const iy = top(y) + ROOM - 24;
      const holding = roomOf(story, x, y);
      if (holding.alien) {
        const { strength, shootable } = holding.alien;
        g.append(this.alienIcon(ix, iy, shootable));
        const label = strength > 999 ? '999+' : String(strength);
        g.append(svgNode('text', { x: ix + 19, y: iy + 14, class: 'strength' }, label));
        ix += 22 + 7 * label.length;
        said.push(shootable ? `an alien of strength ${strength}` :
          `an alien of strength ${strength} that cannot be shot`);
      }
      for (const [what, word, icon] of [['medpac', 'a medpac', this.medpacIcon],
        ['key', 'a key', this.keyIcon], ['rifle', 'a rifle', this.rifleIcon],
        ['comm', 'a CommStation', this.commIcon]]) {
        if (!holding.items.includes(what)) continue;
        g.append(icon.call(this, ix, iy));
        ix += 20;
        said.push(word);
      }
      layers.rooms.append(g);
      const name = `Room [${x}][${y}]` + (start ? ' start' : '') + (final ? ' final' : '') +
        `: ${title.join(' ') || 'no description'}` + (said.length ? '; ' + said.join(', ') : '') +
        (reach === 'no' ? '; no game reaches it' : '');
      button.setAttribute('aria-label', name);
      button.title = name;
      button.setAttribute('aria-pressed', String(Boolean(isChosen)));
    }

    for (const way of this.ways) {
      const x = +way.dataset.x;
      const y = +way.dataset.y;
      const d = +way.dataset.direction;
      const holding = roomOf(story, x, y);
      const exit = holding.exits[d];
      const open = exit !== null;
      const key = open ? exit.key : 0;
      const locked = open && exit.locked;
      const to = holding.ways[d];
      const r = lane(x, y, to[0] - x, to[1] - y);
      const drawn = open ? this.arrow(r, to[0] - x, to[1] - y, locked ? key : null) :
        this.addMark(r);
      drawn.dataset.way = `${x},${y},${d}`;
      layers.ways.append(drawn);
      const label = `Exit ${directions[d].word} from room [${x}][${y}]: ` +
        (open ? `open, key level ${key}` : 'none');
      way.setAttribute('aria-label', label);
      way.title = open ? label + (locked ? ' (locked)' : '') + '. Click to take it away.' :
        label + '. Click to add it.';
      way.setAttribute('aria-pressed', String(open));
      way.disabled = !complete || locked;
    }

    const path = searched && searched.path ? searched.path : [];
    if (this.showPath && path.length > 1) {
      const points = path.map(([px, py]) => `${left(px) + ROOM / 2},${top(py) + ROOM / 2 + 6}`);
      layers.path.append(svgNode('polyline', { points: points.join(' '), class: 'path' }));
      const [sx, sy] = path[0];
      layers.path.append(svgNode('circle', { cx: left(sx) + ROOM / 2, cy: top(sy) + ROOM / 2 + 6,
        r: 6, class: 'path-end' }));
    }
    this.svg.replaceChildren(layers.rooms, layers.ways, layers.path);
    this.texts.setAttribute('aria-pressed', String(!chosen));
  }

  // An arrow through the lane `r` the way (dx, dy), with a padlock of level `key` when not null.
  arrow(r, dx, dy, key) {
    const g = svgNode('g', { class: 'exit' + (key !== null ? ' locked' : '') });
    const cx = r.x + r.w / 2;
    const cy = r.y + r.h / 2;
    const half = (dx ? r.w : r.h) / 2 - 3;
    const [x1, y1, x2, y2] = dx ? [cx - dx * half, cy, cx + dx * half, cy] :
      [cx, cy - dy * half, cx, cy + dy * half];
    g.append(svgNode('line', { x1, y1, x2: x2 - dx * 8, y2: y2 - dy * 8 }));
    const head = dx ? [[x2, y2], [x2 - dx * 11, y2 - 7], [x2 - dx * 11, y2 + 7]] :
      [[x2, y2], [x2 - 7, y2 - dy * 11], [x2 + 7, y2 - dy * 11]];
    g.append(svgNode('polygon', { points: head.map((p) => p.join(',')).join(' ') }));
    if (key !== null) {
      const label = key > 99 ? '99+' : String(key);
      const bw = 8 + 6.5 * label.length;
      const bx = (dx ? cx - dx * 5 : cx) - bw / 2;
      const by = (dx ? cy : cy - dy * 4) - 4;
      const lock = svgNode('g', { class: 'padlock' });
      lock.append(svgNode('path', {
        d: `M${bx + bw / 2 - 4},${by} v-3 a4,4 0 0 1 8,0 v3`,
      }));
      lock.append(svgNode('rect', { x: bx, y: by, width: bw, height: 12, rx: 2 }));
      lock.append(svgNode('text', { x: bx + bw / 2, y: by + 10 }, label));
      g.append(lock);
    }
    return g;
  }

  // Where an exit could be added: a small plus in its lane.
  addMark(r) {
    const cx = r.x + r.w / 2;
    const cy = r.y + r.h / 2;
    return svgNode('path', { class: 'no-exit', d: `M${cx - 4},${cy} h8 M${cx},${cy - 4} v8` });
  }

  alienIcon(x, y, shootable) {
    const g = svgNode('g', { class: 'icon alien' + (shootable ? '' : ' unshootable') });
    g.append(svgNode('ellipse', { cx: x + 8, cy: y + 9, rx: 7, ry: 8 }));
    g.append(svgNode('circle', { cx: x + 5, cy: y + 8, r: 1.8, class: 'eye' }));
    g.append(svgNode('circle', { cx: x + 11, cy: y + 8, r: 1.8, class: 'eye' }));
    return g;
  }

  medpacIcon(x, y) {
    const g = svgNode('g', { class: 'icon medpac' });
    g.append(svgNode('rect', { x, y: y + 1, width: 16, height: 16, rx: 3 }));
    g.append(svgNode('path',
      { d: `M${x + 8},${y + 4} v10 M${x + 3},${y + 9} h10`, class: 'cross' }));
    return g;
  }

  keyIcon(x, y) {
    const g = svgNode('g', { class: 'icon key' });
    g.append(svgNode('circle', { cx: x + 5, cy: y + 9, r: 4 }));
    g.append(svgNode('path', { d: `M${x + 9},${y + 9} h8 m-3,0 v4 m-3,-4 v3` }));
    return g;
  }

  rifleIcon(x, y) {
    const g = svgNode('g', { class: 'icon rifle' });
    g.append(svgNode('path', { d: `M${x},${y + 12} l4,-5 h13 v3 h-9 l-3,4 z` }));
    return g;
  }

  commIcon(x, y) {
    const g = svgNode('g', { class: 'icon comm' });
    g.append(svgNode('rect', { x: x + 1, y: y + 8, width: 14, height: 9, rx: 1.5 }));
    g.append(svgNode('path', { d: `M${x + 8},${y + 8} v-5 M${x + 4},${y + 3} a5,5 0 0 1 8,0`,
      class: 'waves' }));
    return g;
  }
}

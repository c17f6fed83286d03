// The ship and the room's form: the map of the rooms with their exits (ship-map.js), and the
// values of the room chosen (or of the introduction and the endings), each as the engine names it.
// Every change goes to `edit`, which asks the engine for the file after it; nothing here knows
// the story format.

import { ShipMap } from './ship-map.js';

import { labelOf } from './field-words.js';

const element = (tag, props = {}, ...children) => {
  const node = document.createElement(tag);
  Object.assign(node, props);
  node.append(...children);
  return node;
};

// The value of `values` for room (x, y) and field `field`.
export const valueOf = (story, x, y, field) =>
  story.values.findIndex((v) => v.x === x && v.y === y && v.field === field);

export class ShipView {
  // `view`: {ship, heading, fields, newKey}; `actions`: {select(x, y, field), replace(index,
  // text), exit(x, y, direction, exit, key), preview(text) -> string, undo(), redo(),
  // focusValue(index), when a field of the form takes the focus, current(), which draws at once
  // the edits not drawn yet}.
  constructor(view, actions) {
    this.view = view;
    this.actions = actions;
    this.map = new ShipMap(view.ship, {
      select: (x, y) => actions.select(x, y, -1),
      exit: (x, y, direction, open) => actions.exit(x, y, direction, open,
        Number(view.newKey.value) || 0),
      // A double click asks for a play-test from the room (its first click chose it).
      play: (x, y) => view.ship.dispatchEvent(new CustomEvent('play', { detail: { x, y } })),
    });
    this.searched = null;
    this.folded = new Set();  // the groups of the form the author folded away
    this.room = null;       // {x, y} of the room in the form, or null for the introduction
    this.formFor = undefined;
    this.story = null;
    this.readOnly = false;  // true while another tab edits the story: nothing can be changed here
    const undoKeys = (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.key.toLowerCase() !== 'z') return;
      event.preventDefault();
      if (event.shiftKey) actions.redo();
      else actions.undo();
    };
    view.ship.addEventListener('keydown', undoKeys);
    view.fields.addEventListener('keydown', undoKeys);
    view.fields.addEventListener('focusin', (event) => {
      const box = event.target.closest('.field');
      if (!box) return;
      for (const other of view.fields.querySelectorAll('.field.selected')) {
        if (other !== box) other.classList.remove('selected');
      }
      box.classList.add('selected');
      actions.focusValue(+box.dataset.index);
    });
  }

  // Draws `story` (the engine's studioValues) with `findings` (the engine's, so far) and
  // `searched` (the search's account, or null while it runs). The ship's element then tells its
  // listeners with a "shown" event, as it does when a room is chosen.
  show(story, findings, searched = null) {
    this.story = story;
    this.findings = findings;
    this.searched = searched;
    this.drawShip();
    this.drawForm();
    this.view.ship.dispatchEvent(new Event('shown'));
  }

  drawShip() {
    this.map.draw(this.story, this.searched, this.room, this.readOnly);
  }

  // The form of the room chosen: built again when another room is chosen, else only its values,
  // previews and findings are brought up to date (a field being typed in keeps its caret).
  drawForm() {
    const key = this.room ? `${this.room.x},${this.room.y}` : 'outside';
    const x = this.room ? this.room.x : -1;
    const y = this.room ? this.room.y : -1;
    const indexes = this.story.values.map((v, i) => (v.x === x && v.y === y ? i : -1))
      .filter((i) => i >= 0);
    // A room the game never read names the line where it stopped.
    const shape = key + ':' + indexes.join(',') +
      (!indexes.length && this.story.error ? ':' + this.story.error.line : '');
    if (this.formFor !== shape) {
      this.formFor = shape;
      this.view.heading.textContent = this.room ? `Room [${x}][${y}]` :
        'Introduction and endings';
      const error = this.story.error;
      // A refused file: the values after its error were never read.
      const unread = !indexes.length && error ? [element('p', { className: 'hint',
        textContent: `The game stops reading the file at line ${error.line}, before this ` +
          'room: mend the error there, and its values show here.' })] : [];
      this.view.fields.replaceChildren(...this.groups(indexes), ...unread);
    }
    for (const field of this.view.fields.querySelectorAll('.field')) this.update(field);
  }

  // The fields `indexes` in groups that fold away: a room's texts, what it holds and its exits
  // (each exit beside its key level); the introduction and endings in one.
  groups(indexes) {
    const { values, directions } = this.story;
    const exits = new Map();
    directions.forEach((way, d) => {
      exits.set(way.exit, 2 * d);
      exits.set(way.key, 2 * d + 1);
    });
    const parts = [['texts', 'Texts'], ['holds', 'What the room holds'], ['exits', 'Exits']];
    const of = (i) => {
      const value = values[i];
      if (value.x < 0 || value.kind === 'text') return 'texts';
      return exits.has(value.field) ? 'exits' : 'holds';
    };
    return parts.map(([name, title]) => {
      let mine = indexes.filter((i) => of(i) === name);
      if (name === 'exits') {
        mine = mine.sort((a, b) => exits.get(values[a].field) - exits.get(values[b].field));
      }
      if (!mine.length) return null;
      const group = element('details',
        { className: 'group ' + name, open: !this.folded.has(name) });
      group.addEventListener('toggle', () => {
        if (group.open) this.folded.delete(name);
        else this.folded.add(name);
      });
      group.append(element('summary', { textContent: this.room ? title : 'Texts of the story' }),
        element('div', { className: 'group-body' }, ...mine.map((i) => this.field(i))));
      return group;
    }).filter(Boolean);
  }

  field(index) {
    const value = this.story.values[index];
    const id = `value-${index}`;
    const box = element('div', { className: 'field ' + value.kind });
    box.dataset.index = index;
    const [label, hint] = labelOf(this.story, index, id);
    let input;
    if (value.kind === 'flag') {
      input = element('input', { type: 'checkbox', id });
      input.addEventListener('change', () => this.replace(box, input.checked ? '1' : '0'));
      box.append(input, label, hint);
    } else if (value.kind === 'number') {
      // As typed, so that the engine judges every text ("1.5" too) and says why it is refused.
      input = element('input', { type: 'text', id, inputMode: 'numeric' });
      // The file's value when the author starts typing here, which a refused text leaves.
      input.addEventListener('focus', () => {
        box.dataset.base = String(this.story.values[index].value);
      });
      input.addEventListener('input', () => this.replace(box, input.value));
      box.append(label, input, hint);
    } else {
      input = element('textarea', { id, rows: 3 });
      input.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter') return;
        event.preventDefault();
        // The engine says what the file makes of a line break: a text is one line of it.
        const { selectionStart: from, selectionEnd: to, value: typed } = input;
        this.replace(box, typed.slice(0, from) + '\n' + typed.slice(to));
      });
      input.addEventListener('input', () => this.replace(box, input.value));
      const preview = element('pre', { className: 'preview', tabIndex: 0 });
      preview.setAttribute('role', 'region');
      preview.setAttribute('aria-label', `${value.what} as the game prints it`);
      box.append(label, input, hint,
        element('span', { className: 'hint', textContent: 'As the game prints it:' }), preview);
    }
    input.setAttribute('aria-describedby', hint.id);
    box.append(element('p', { className: 'why', role: 'alert' }),
      element('ul', { className: 'field-findings' }));
    return box;
  }

  // Asks for the value as typed; a value refused stays in the field, with why, until the file's
  // value changes. A number refused leaves the file as it was before the author started typing
  // in the field: "1.5" typed a key at a time does not leave the 1 it passed through.
  replace(box, text) {
    const index = +box.dataset.index;
    const number = this.story.values[index].kind === 'number';
    const base = box.dataset.base ?? String(this.story.values[index].value);
    const why = this.actions.replace(index, text);
    if (why && number) {
      box.dataset.refused = text;
      // The file's value may be an edit of a key just before, not drawn yet: it is drawn first,
      // with the text as typed left in the field.
      delete box.dataset.kept;
      this.actions.current();
      box.dataset.kept = base;
      if (String(this.story.values[index].value) !== base) this.actions.replace(index, base);
    } else {
      delete box.dataset.refused;
    }
    box.querySelector('.why').textContent = !why ? '' :
      number ? `${why}; the file keeps ${base}.` : why;
  }

  update(box) {
    const index = +box.dataset.index;
    const value = this.story.values[index];
    const input = box.querySelector('input, textarea');
    input.disabled = this.readOnly;
    const refused = box.dataset.refused !== undefined && box.dataset.refused === input.value &&
      (box.dataset.kept === undefined || box.dataset.kept === String(value.value));
    if (value.kind === 'flag') {
      input.checked = value.value === 1;
    } else if (refused && value.kind === 'number') {
      // The refused text stands, with why, while the author mends it.
    } else if (String(value.value) !== input.value &&
      !(value.kind === 'number' && Number(input.value) === value.value && input.value !== '')) {
      input.value = String(value.value);
      box.querySelector('.why').textContent = '';
    }
    // What is shown already is left as it is: the same text set again would be laid out again.
    if (value.kind === 'text') {
      const preview = box.querySelector('.preview');
      const printed = this.actions.preview(value.value);
      if (preview.textContent !== printed) preview.textContent = printed;
    }
    const mine = this.findings.filter((f) => (f.x >= 0 ? f.x === value.x && f.y === value.y &&
      f.field === value.field : value.x < 0 && f.line === value.line)).map((f) => f.message);
    const list = box.querySelector('.field-findings');
    if (JSON.stringify(mine) !== list.dataset.shown) {
      list.dataset.shown = JSON.stringify(mine);
      list.replaceChildren(...mine.map((message) => element('li', { textContent: message })));
    }
  }

  // Chooses the room (x, y), or the introduction and endings for x -1, and marks `field` (a
  // record field, or the line of a value outside the records).
  choose(x, y, field) {
    this.room = x >= 0 ? { x, y } : null;
    this.drawShip();
    this.drawForm();
    for (const box of this.view.fields.querySelectorAll('.field')) {
      const value = this.story.values[+box.dataset.index];
      box.classList.toggle('selected', x >= 0 ? value.field === field && field >= 0 :
        value.line === field);
    }
    this.view.ship.dispatchEvent(new Event('shown'));
  }

  // Moves the focus to the marked field, if any.
  focusField() {
    const box = this.view.fields.querySelector('.field.selected');
    if (!box) return;
    const group = box.closest('details');
    if (group) group.open = true;
    box.querySelector('input, textarea').focus();
  }
}

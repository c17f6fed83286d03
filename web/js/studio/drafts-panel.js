// The Drafts list: every draft of the shelf with its name and the time of its last change, the
// one edited here marked, and for each a way to open, rename, duplicate, download and delete it;
// a deleted draft can be brought back at once. It draws what it is given and sends the author's
// actions back; the shelf itself is the Studio's.

const element = (tag, props = {}, ...children) => {
  const node = document.createElement(tag);
  Object.assign(node, props);
  node.append(...children);
  return node;
};

const when = (ms) => new Date(ms).toLocaleString(undefined,
  { dateStyle: 'medium', timeStyle: 'short' });

export class DraftsPanel {
  // `view`: {list, undo} elements; `actions`: {open(id), rename(id, name), duplicate(id),
  // download(id), remove(id)}.
  constructor(view, actions) {
    this.view = view;
    this.actions = actions;
  }

  // Lists `drafts` (the shelf's records, the most recent first), `current` being edited here.
  show(drafts, current) {
    this.view.list.replaceChildren(...drafts.map((draft, n) => {
      const mine = draft.id === current;
      const name = element('input', { type: 'text', value: draft.name, className: 'draft-name',
        spellcheck: false });
      name.setAttribute('aria-label', `Name of draft ${n + 1}`);
      name.addEventListener('change', () => {
        const given = name.value.trim();
        if (given && given !== draft.name) this.actions.rename(draft.id, given);
        else name.value = draft.name;
      });
      const button = (text, action, label) => {
        const b = element('button', { type: 'button', textContent: text });
        b.setAttribute('aria-label', `${label || text} ${draft.name}`);
        b.addEventListener('click', () => action(draft.id));
        return b;
      };
      const open = button('Open', this.actions.open);
      open.disabled = mine;
      const item = element('li', { className: 'draft' + (mine ? ' current' : '') },
        name,
        element('span', { className: 'changed' },
          `changed ${when(draft.changed)}`, mine ? ' · open here' : ''),
        element('span', { className: 'actions' }, open,
          button('Duplicate', this.actions.duplicate),
          button('Download', this.actions.download),
          button('Delete', this.actions.remove)));
      item.dataset.id = draft.id;
      return item;
    }));
  }

  // Says the draft `name` was deleted, with a button that calls `undo` to bring it back.
  showDeleted(name, undo) {
    const again = element('button', { type: 'button', textContent: 'Undo' });
    again.addEventListener('click', () => {
      this.hideDeleted();
      undo();
    });
    this.view.undo.replaceChildren(`Deleted “${name}”. `, again);
    this.view.undo.hidden = false;
  }

  hideDeleted() {
    this.view.undo.hidden = true;
    this.view.undo.replaceChildren();
  }
}

// The file view: the story as text in CodeMirror, with line numbers, undo and redo, search, the
// findings marked at their places and the platform's usual keys for moving and deleting. Its
// document is the one copy of the story the Studio holds: every edit, from the form and the ship
// too, is a transaction of it, so that undo and redo cover them all. Its text is the file's own,
// line ends included: a file whose every line ends in CR LF is edited with CR LF line ends; any
// other keeps each carriage return as a character of its line, shown as a mark.

import {
  cursorCharLeft, cursorCharRight, cursorDocEnd, cursorDocStart, cursorGroupLeft, cursorGroupRight,
  cursorLineBoundaryBackward, cursorLineBoundaryForward, cursorLineBoundaryLeft,
  cursorLineBoundaryRight, cursorLineDown, cursorLineEnd, cursorLineStart, cursorLineUp,
  cursorPageDown, cursorPageUp, deleteGroupBackward, deleteGroupForward,
  deleteLineBoundaryBackward, deleteLineBoundaryForward, deleteToLineEnd, history, historyKeymap,
  insertNewline, redo, selectAll, selectCharLeft, selectCharRight, selectDocEnd, selectDocStart,
  selectGroupLeft, selectGroupRight, selectLineBoundaryBackward, selectLineBoundaryForward,
  selectLineBoundaryLeft, selectLineBoundaryRight, selectLineDown, selectLineEnd, selectLineStart,
  selectLineUp, selectPageDown, selectPageUp, splitLine, transposeChars, undo,
} from '@codemirror/commands';
import { forEachDiagnostic, setDiagnostics } from '@codemirror/lint';
import { highlightSelectionMatches, search, searchKeymap } from '@codemirror/search';
import {
  Compartment, EditorSelection, EditorState, findClusterBreak, StateEffect, StateField, Transaction,
} from '@codemirror/state';
import {
  Decoration, EditorView, drawSelection, highlightActiveLine, highlightActiveLineGutter,
  highlightSpecialChars, keymap, lineNumbers,
} from '@codemirror/view';

import { lineEndOf } from './story-file.js';

// The lines of the value chosen in the map, the form or the findings, marked; they follow edits.
const setChosen = StateEffect.define();
const chosenLine = Decoration.line({ class: 'cm-chosen' });
const chosenLines = StateField.define({
  create: () => Decoration.none,
  update(lines, tr) {
    let marked = lines.map(tr.changes);
    for (const effect of tr.effects) if (effect.is(setChosen)) marked = effect.value;
    return marked;
  },
  provide: (field) => EditorView.decorations.from(field),
});

// Deletes the selection, or else the character before (`forward` false) or after each cursor: one
// character, not an indentation's width, since every space is the story's own text; a line end
// is one character.
const deleteChar = (forward) => (view) => {
  const { state } = view;
  if (state.readOnly) return false;
  let event = 'delete.selection';
  const deletion = state.changeByRange((range) => {
    let { from, to } = range;
    if (range.empty) {
      const line = state.doc.lineAt(from);
      const start = from - line.from;
      let at = findClusterBreak(line.text, start, forward, forward);
      if (at === start && line.number !== (forward ? state.doc.lines : 1)) {
        at += forward ? 1 : -1;
      } else if (!forward && /[\ufe00-\ufe0f]/.test(line.text.slice(at, start))) {
        // A variation selector goes with the character it follows.
        at = findClusterBreak(line.text, at, false, false);
      }
      at += line.from;
      event = forward ? 'delete.forward' : 'delete.backward';
      from = Math.min(from, at);
      to = Math.max(to, at);
    }
    return from === to ? { range } : { changes: { from, to }, range: EditorSelection.cursor(from) };
  });
  if (deletion.changes.empty) return false;
  view.dispatch(state.update(deletion, {
    scrollIntoView: true, userEvent: event,
    effects: event === 'delete.selection' ?
      EditorView.announce.of(state.phrase('Selection deleted')) : undefined,
  }));
  return true;
};

// The platform's keys for moving, selecting and deleting. Enter breaks the line and nothing
// more: a story file has no indentation to carry to the new line.
const EDIT_KEYS = [
  { key: 'ArrowLeft', run: cursorCharLeft, shift: selectCharLeft, preventDefault: true },
  { key: 'Mod-ArrowLeft', mac: 'Alt-ArrowLeft', run: cursorGroupLeft, shift: selectGroupLeft,
    preventDefault: true },
  { mac: 'Cmd-ArrowLeft', run: cursorLineBoundaryLeft, shift: selectLineBoundaryLeft,
    preventDefault: true },
  { key: 'ArrowRight', run: cursorCharRight, shift: selectCharRight, preventDefault: true },
  { key: 'Mod-ArrowRight', mac: 'Alt-ArrowRight', run: cursorGroupRight, shift: selectGroupRight,
    preventDefault: true },
  { mac: 'Cmd-ArrowRight', run: cursorLineBoundaryRight, shift: selectLineBoundaryRight,
    preventDefault: true },
  { key: 'ArrowUp', run: cursorLineUp, shift: selectLineUp, preventDefault: true },
  { mac: 'Cmd-ArrowUp', run: cursorDocStart, shift: selectDocStart },
  { mac: 'Ctrl-ArrowUp', run: cursorPageUp, shift: selectPageUp },
  { key: 'ArrowDown', run: cursorLineDown, shift: selectLineDown, preventDefault: true },
  { mac: 'Cmd-ArrowDown', run: cursorDocEnd, shift: selectDocEnd },
  { mac: 'Ctrl-ArrowDown', run: cursorPageDown, shift: selectPageDown },
  { key: 'PageUp', run: cursorPageUp, shift: selectPageUp },
  { key: 'PageDown', run: cursorPageDown, shift: selectPageDown },
  { key: 'Home', run: cursorLineBoundaryBackward, shift: selectLineBoundaryBackward,
    preventDefault: true },
  { key: 'Mod-Home', run: cursorDocStart, shift: selectDocStart },
  { key: 'End', run: cursorLineBoundaryForward, shift: selectLineBoundaryForward,
    preventDefault: true },
  { key: 'Mod-End', run: cursorDocEnd, shift: selectDocEnd },
  { key: 'Enter', run: insertNewline, shift: insertNewline },
  { key: 'Mod-a', run: selectAll },
  { key: 'Backspace', run: deleteChar(false), shift: deleteChar(false), preventDefault: true },
  { key: 'Delete', run: deleteChar(true), preventDefault: true },
  { key: 'Mod-Backspace', mac: 'Alt-Backspace', run: deleteGroupBackward, preventDefault: true },
  { key: 'Mod-Delete', mac: 'Alt-Delete', run: deleteGroupForward, preventDefault: true },
  { mac: 'Mod-Backspace', run: deleteLineBoundaryBackward, preventDefault: true },
  { mac: 'Mod-Delete', run: deleteLineBoundaryForward, preventDefault: true },
  // A Mac's keys from Emacs.
  { mac: 'Ctrl-b', run: cursorCharLeft, shift: selectCharLeft, preventDefault: true },
  { mac: 'Ctrl-f', run: cursorCharRight, shift: selectCharRight },
  { mac: 'Ctrl-p', run: cursorLineUp, shift: selectLineUp },
  { mac: 'Ctrl-n', run: cursorLineDown, shift: selectLineDown },
  { mac: 'Ctrl-a', run: cursorLineStart, shift: selectLineStart },
  { mac: 'Ctrl-e', run: cursorLineEnd, shift: selectLineEnd },
  { mac: 'Ctrl-d', run: deleteChar(true) },
  { mac: 'Ctrl-h', run: deleteChar(false) },
  { mac: 'Ctrl-k', run: deleteToLineEnd },
  { mac: 'Ctrl-Alt-h', run: deleteGroupBackward },
  { mac: 'Ctrl-o', run: splitLine },
  { mac: 'Ctrl-t', run: transposeChars },
  { mac: 'Ctrl-v', run: cursorPageDown },
];

export class FileView {
  // Shows `text` in `parent`, labelled by the element `labelId`; `onChange(update)` is told of
  // every change of the document or the selection.
  constructor(parent, labelId, text, onChange) {
    this.editable = new Compartment();
    this.extensions = [
      lineNumbers(), highlightActiveLineGutter(), highlightActiveLine(), drawSelection(),
      highlightSpecialChars(), history(), chosenLines, search({ top: true }),
      highlightSelectionMatches(),
      keymap.of([...EDIT_KEYS, ...historyKeymap, ...searchKeymap]),
      EditorView.lineWrapping,
      // An explicit tab stop, so that every checker sees the scrolled content can be reached.
      EditorView.contentAttributes.of({ 'aria-labelledby': labelId, tabindex: '0' }),
      EditorView.updateListener.of((update) => {
        if (update.docChanged || update.selectionSet) onChange(update);
      }),
    ];
    this.view = new EditorView({ parent, state: this.stateOf(text, false) });
  }

  stateOf(text, readOnly) {
    this.lineEnd = lineEndOf(text);
    const lineEnd = this.lineEnd;
    return EditorState.create({
      doc: text,
      extensions: [
        ...this.extensions,
        EditorState.lineSeparator.of(lineEnd),
        // Pasted text takes the file's line ends.
        EditorView.clipboardInputFilter.of((pasted) => pasted.replace(/\r\n?|\n/g, lineEnd)),
        this.editable.of(EditorState.readOnly.of(readOnly)),
      ],
    });
  }

  // Shows `text` as another file, with a history of its own; `readOnly` as setReadOnly.
  load(text, readOnly = false) {
    this.view.setState(this.stateOf(text, readOnly));
  }

  // With `readOnly`, the document takes no edit from the author.
  setReadOnly(readOnly) {
    this.view.dispatch({ effects: this.editable.reconfigure(EditorState.readOnly.of(readOnly)) });
  }

  // The file's text, with its own line ends.
  text() {
    return this.view.state.sliceDoc();
  }

  // The document's place of the index `index` of text().
  posOf(index) {
    if (this.lineEnd === '\n') return index;
    const doc = this.view.state.doc;
    // Each line break before line k takes one character more in the text than in the document.
    let low = 1;
    let high = doc.lines;
    while (low < high) {
      const mid = (low + high + 1) >> 1;
      if (doc.line(mid).from + mid - 1 <= index) low = mid;
      else high = mid - 1;
    }
    const line = doc.line(low);
    return Math.min(line.from + index - (line.from + low - 1), line.to);
  }

  // The index in text() of the document's place `pos`.
  indexOf(pos) {
    if (this.lineEnd === '\n') return pos;
    return pos + this.view.state.doc.lineAt(pos).number - 1;
  }

  // Puts `text` in place of the document as one change of the least span, undoable unless
  // `addToHistory` is false; a burst of them joins in one step of undo, as typed text does.
  replaceWith(text, userEvent = 'input.type.studio', addToHistory = true) {
    const old = this.text();
    let start = 0;
    const most = Math.min(old.length, text.length);
    while (start < most && old.charCodeAt(start) === text.charCodeAt(start)) start++;
    let end = 0;
    while (end < most - start &&
      old.charCodeAt(old.length - 1 - end) === text.charCodeAt(text.length - 1 - end)) end++;
    if (start === old.length && start === text.length) return;
    // A change never starts or ends between the two characters of a CR LF line end.
    if (start > 0 && old[start - 1] === '\r' && old[start] === '\n') start--;
    if (end > 0 && old[old.length - end] === '\n' && old[old.length - end - 1] === '\r') end--;
    this.view.dispatch({
      changes: {
        from: this.posOf(start), to: this.posOf(old.length - end),
        insert: text.slice(start, text.length - end),
      },
      userEvent,
      annotations: Transaction.addToHistory.of(addToHistory),
    });
  }

  // The document's place of the cursor.
  cursor() {
    return this.view.state.selection.main.head;
  }

  // Selects [from, to) and scrolls it into view, without taking the focus.
  select(from, to) {
    this.view.dispatch({
      selection: EditorSelection.single(from, to), scrollIntoView: true, userEvent: 'select.studio',
    });
  }

  // Scrolls line `number` (from 1) to the middle of the view; the selection stays where it is.
  showLine(number) {
    const at = this.line(number).from;
    this.view.dispatch({ effects: EditorView.scrollIntoView(at, { y: 'center' }) });
  }

  // Marks the lines of [from, to) as chosen, and with `scroll` brings them into view, without
  // moving the cursor or taking the focus.
  highlight(from, to, scroll = true) {
    const { doc } = this.view.state;
    const first = doc.lineAt(from).number;
    const last = doc.lineAt(Math.max(from, to)).number;
    const lines = [];
    for (let n = first; n <= last; n++) lines.push(chosenLine.range(doc.line(n).from));
    const effects = [setChosen.of(Decoration.set(lines))];
    if (scroll) effects.push(EditorView.scrollIntoView(from, { y: 'center' }));
    this.view.dispatch({ effects });
  }

  // Brings the lines marked as chosen into view, as when the file is shown again after it was
  // hidden.
  showChosen() {
    const lines = this.view.state.field(chosenLines);
    const first = lines.iter();
    if (first.value === null) return;
    this.view.dispatch({ effects: EditorView.scrollIntoView(first.from, { y: 'center' }) });
  }

  // Marks `diagnostics` ({from, to, severity, message}) in the document, unless the marks there,
  // as they followed the edits since, are those already.
  mark(diagnostics) {
    const key = (d, from, to) => `${from} ${to} ${d.severity} ${d.message}`;
    const marked = [];
    forEachDiagnostic(this.view.state, (d, from, to) => marked.push(key(d, from, to)));
    const wanted = diagnostics.map((d) => key(d, d.from, d.to));
    if (marked.sort().join('\n') === wanted.sort().join('\n')) return;
    this.view.dispatch(setDiagnostics(this.view.state, diagnostics));
  }

  // The document line `number` (from 1): {from, to}.
  line(number) {
    const doc = this.view.state.doc;
    return doc.line(Math.max(1, Math.min(number, doc.lines)));
  }

  undo() {
    return undo(this.view);
  }

  redo() {
    return redo(this.view);
  }
}

// The file view: the story as text in CodeMirror, with line numbers, undo and redo, search and
// the findings marked at their places. Its document is the one copy of the story the Studio
// holds: every edit, from the form and the ship too, is a transaction of it, so that undo and
// redo cover them all. Its text is the file's own, line ends included: a file whose every line
// ends in CR LF is edited with CR LF line ends; any other keeps each carriage return as a
// character of its line, shown as a mark.

import { history, historyKeymap, redo, standardKeymap, undo } from '@codemirror/commands';
import { setDiagnostics } from '@codemirror/lint';
import { highlightSelectionMatches, search, searchKeymap } from '@codemirror/search';
import {
  Compartment, EditorSelection, EditorState, StateEffect, StateField, Transaction,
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

export class FileView {
  // Shows `text` in `parent`, labelled by the element `labelId`; `onChange(update)` is told of
  // every change of the document or the selection.
  constructor(parent, labelId, text, onChange) {
    this.editable = new Compartment();
    this.extensions = [
      lineNumbers(), highlightActiveLineGutter(), highlightActiveLine(), drawSelection(),
      highlightSpecialChars(), history(), chosenLines, search({ top: true }),
      highlightSelectionMatches(),
      keymap.of([...standardKeymap, ...historyKeymap, ...searchKeymap]),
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

  // Marks `diagnostics` ({from, to, severity, message}) in the document.
  mark(diagnostics) {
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

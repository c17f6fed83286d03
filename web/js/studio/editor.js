// The file view: the story as text in CodeMirror, with line numbers, undo and redo, search and
// the findings marked at their places. Its document is the one copy of the story the Studio
// holds: every edit, from the form and the ship too, is a transaction of it, so that undo and
// redo cover them all.

import { history, historyKeymap, redo, standardKeymap, undo } from '@codemirror/commands';
import { setDiagnostics } from '@codemirror/lint';
import { highlightSelectionMatches, search, searchKeymap } from '@codemirror/search';
import { EditorSelection, EditorState } from '@codemirror/state';
import {
  EditorView, drawSelection, highlightActiveLine, highlightActiveLineGutter, keymap, lineNumbers,
} from '@codemirror/view';

export class FileView {
  // Shows `text` in `parent`, labelled by the element `labelId`; `onChange(update)` is told of
  // every change of the document or the selection.
  constructor(parent, labelId, text, onChange) {
    this.view = new EditorView({
      parent,
      state: EditorState.create({
        doc: text,
        extensions: [
          lineNumbers(), highlightActiveLineGutter(), highlightActiveLine(), drawSelection(),
          history(), search({ top: true }), highlightSelectionMatches(),
          keymap.of([...standardKeymap, ...historyKeymap, ...searchKeymap]),
          EditorView.lineWrapping,
          // An explicit tab stop, so that every checker sees the scrolled content can be reached.
          EditorView.contentAttributes.of({ 'aria-labelledby': labelId, tabindex: '0' }),
          EditorView.updateListener.of((update) => {
            if (update.docChanged || update.selectionSet) onChange(update);
          }),
        ],
      }),
    });
  }

  text() {
    return this.view.state.doc.toString();
  }

  // Puts `text` in place of the document as one change of the least span, undoable; a burst of
  // them joins in one step of undo, as typed text does.
  replaceWith(text, userEvent = 'input.type.studio') {
    const old = this.text();
    let start = 0;
    const most = Math.min(old.length, text.length);
    while (start < most && old.charCodeAt(start) === text.charCodeAt(start)) start++;
    let end = 0;
    while (end < most - start &&
      old.charCodeAt(old.length - 1 - end) === text.charCodeAt(text.length - 1 - end)) end++;
    if (start === old.length && start === text.length) return;
    this.view.dispatch({
      changes: { from: start, to: old.length - end, insert: text.slice(start, text.length - end) },
      userEvent,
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

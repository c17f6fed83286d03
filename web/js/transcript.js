// The transcript: what a terminal would have shown, kept both as the bytes it showed (for Save
// transcript) and as text on the page, each typed line marked as an echo. The text stands in
// blocks that each end with a line end, PAGE_BLOCKS blocks to a page, so that a command's answer
// is laid out on its own and the cost of a command does not grow with the transcript.
//
// Each text the game printed through its wrapping rule (the engine marks where) is a
// paragraph of its own (class "prose"): its bytes stand in it unchanged, so that the element's
// textContent is still the terminal's text, and the style lays it out as flowing prose or, in
// the terminal's layout, as the terminal printed it. The "\n\n" after a piece cut inside a word
// is marked too (class "joint"): flowing prose shows no space there. A block of line ends alone
// (class "space") stands between the game's texts. Typed lines are hidden from screen readers,
// which heard them as they were typed.

import { encodingOf } from './text.js';

const PAGE_BLOCKS = 64;
const JOINT = 2;  // the bytes of the "\n\n" after a piece

export class Transcript {
  constructor(element) {
    this.element = element;
    this.chunks = [];
    this.decoder = new TextDecoder();
    this.block = null;  // the block being written, until a line end closes it
    this.page = null;   // the page that the next block goes in
  }

  // Empties the transcript for a game of the story `storyBytes`, whose encoding the game's
  // output is shown in.
  clear(storyBytes) {
    this.element.replaceChildren();
    this.block = null;
    this.page = null;
    this.chunks = [];
    this.decoder = new TextDecoder(encodingOf(storyBytes));
  }

  // Appends `text`, shown as the terminal showed `bytes`; className marks an echo.
  append(bytes, text, className) {
    if (bytes.length === 0) return;
    this.chunks.push(bytes);
    if (className) {
      const span = document.createElement('span');
      span.className = className;
      span.setAttribute('aria-hidden', 'true');
      span.textContent = text;
      this.write(span, text.endsWith('\n'));
    } else {
      this.writeText(text);
    }
  }

  // Writes the game's `text` into blocks, one for each line end.
  writeText(text) {
    const end = text.lastIndexOf('\n') + 1;
    if (end > 0) this.write(document.createTextNode(text.slice(0, end)), true);
    if (end < text.length) this.write(document.createTextNode(text.slice(end)), false);
  }

  // Makes `element` the block being written, after the last.
  startBlock(element) {
    if (!this.page || this.page.childElementCount === PAGE_BLOCKS) {
      this.page = document.createElement('div');
      this.element.appendChild(this.page);
    }
    this.page.appendChild(element);
    this.block = element;
  }

  // Adds `node` to the block being written (a new one when none is); `closes` when it ends with a
  // line end.
  write(node, closes) {
    if (!this.block) this.startBlock(document.createElement('div'));
    this.block.appendChild(node);
    if (closes) {
      if (!/[^\n]/.test(this.block.textContent)) this.block.className = 'space';
      this.block = null;
    }
  }

  // Appends what the game wrote, in the story's encoding; `marks` ([offset, mark] pairs of the
  // engine, Engine.takeText) say where its wrapped texts stand.
  appendOutput(bytes, marks = []) {
    if (bytes.length === 0) return;
    this.chunks.push(bytes);
    const decode = (from, to) => this.decoder.decode(bytes.subarray(from, to), { stream: true });
    let at = 0;
    let paragraph = null;
    for (const [offset, mark] of marks) {
      if (mark === 'wrappedStart') {
        this.writeText(decode(at, offset));
        paragraph = document.createElement('p');
        paragraph.className = 'prose';
        this.startBlock(paragraph);
        at = offset;
      } else if (paragraph && mark === 'brokenWord') {
        paragraph.append(decode(at, offset));
        const joint = document.createElement('span');
        joint.className = 'joint';
        joint.textContent = decode(offset, offset + JOINT);
        paragraph.append(joint);
        at = offset + JOINT;
      } else if (paragraph && mark === 'wrappedEnd') {
        paragraph.append(decode(at, offset));
        if (!paragraph.textContent) paragraph.remove();
        this.block = null;
        paragraph = null;
        at = offset;
      }
    }
    this.writeText(decode(at, bytes.length));
  }

  // Appends a typed line and its line end as the terminal echoed them.
  appendEcho(line, bytes) {
    const echoed = new Uint8Array(bytes.length + 1);
    echoed.set(bytes);
    echoed[bytes.length] = 10;
    this.append(echoed, line + '\n', 'echo');
  }

  scrollToEnd() {
    this.element.scrollTop = this.element.scrollHeight;
  }

  // The transcript as the bytes a terminal showed.
  blob() {
    return new Blob(this.chunks, { type: 'application/octet-stream' });
  }
}

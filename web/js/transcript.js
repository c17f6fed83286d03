// The transcript: what a terminal would have shown, kept both as the bytes it showed (for Save
// transcript) and as text on the page, each typed line marked as an echo. The text stands in
// blocks that each end with a line end, PAGE_BLOCKS blocks to a page, so that a command's answer
// is laid out on its own and the cost of a command does not grow with the transcript.

import { encodingOf } from './text.js';

const PAGE_BLOCKS = 64;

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
    const end = text.lastIndexOf('\n') + 1;
    if (className) {
      const span = document.createElement('span');
      span.className = className;
      span.textContent = text;
      this.write(span, end === text.length);
    } else {
      if (end > 0) this.write(document.createTextNode(text.slice(0, end)), true);
      if (end < text.length) this.write(document.createTextNode(text.slice(end)), false);
    }
  }

  // Adds `node` to the block being written; `closes` when it ends with a line end.
  write(node, closes) {
    if (!this.block) {
      if (!this.page || this.page.childElementCount === PAGE_BLOCKS) {
        this.page = document.createElement('div');
        this.element.appendChild(this.page);
      }
      this.block = document.createElement('div');
      this.page.appendChild(this.block);
    }
    this.block.appendChild(node);
    if (closes) this.block = null;
  }

  // Appends what the game wrote, in the story's encoding.
  appendOutput(bytes) {
    this.append(bytes, this.decoder.decode(bytes, { stream: true }));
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

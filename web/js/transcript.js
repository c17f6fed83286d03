// The transcript: what a terminal would have shown, kept both as the bytes it showed (for Save
// transcript) and as text on the page, each typed line marked as an echo.

import { encodingOf } from './text.js';

export class Transcript {
  constructor(element) {
    this.element = element;
    this.chunks = [];
    this.decoder = new TextDecoder();
  }

  // Empties the transcript for a game of the story `storyBytes`, whose encoding the game's
  // output is shown in.
  clear(storyBytes) {
    this.element.replaceChildren();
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
      span.textContent = text;
      this.element.appendChild(span);
    } else {
      this.element.appendChild(document.createTextNode(text));
    }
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

// How the transcript lays out the game's texts: as prose that flows to the width of the column
// (the texts the engine marks as wrapped become paragraphs, transcript.js), or as the terminal
// prints them, 79 columns with their line breaks. The player's choice is kept. Either way the
// transcript's text is the terminal's, byte for byte: only the style changes.

import { choice, keepChoice } from './settings.js';

const KEPT = 'layout';
const TERMINAL = 'terminal';
// The most words of a story's first text that make its title.
const TITLE_WORDS = 8;

// Lays out `transcript` as the player chose, and follows `checkbox` ("As the terminal prints
// it"), keeping the choice.
export const followLayoutChoice = (checkbox, transcript) => {
  const draw = () => transcript.classList.toggle(TERMINAL, checkbox.checked);
  checkbox.checked = choice(KEPT, 'prose') === TERMINAL;
  checkbox.addEventListener('change', () => {
    keepChoice(KEPT, checkbox.checked ? TERMINAL : 'prose');
    draw();
  });
  draw();
};

// A title for a story with no name of its own: the first words of the first wrapped text the
// game printed in `transcript` (its introduction), up to the end of its first sentence or
// TITLE_WORDS words; null when the game printed none.
export const titleFromText = (transcript) => {
  const first = transcript.querySelector('.prose');
  if (!first) return null;
  const words = first.textContent.replace(/\s+/g, ' ').trim().split(' ');
  const end = words.findIndex((word) => /[.!?]$/.test(word));
  const count = end >= 0 && end < TITLE_WORDS ? end + 1 : Math.min(TITLE_WORDS, words.length);
  const title = words.slice(0, count).join(' ');
  return count === words.length || end === count - 1 ? title :
    title.replace(/[,;:]$/, '') + '…';
};

// Play by touch: a row of buttons under the command line, each of which plays its command as if
// typed and entered. The row is always there on a touch screen and in a window narrower than
// 600 px; elsewhere a toggle shows or hides it, and the choice is kept. The on-screen keyboard
// never hides the end of the transcript: the page follows the visible part of the window.

import { choice, keepChoice } from './settings.js';

// The lines the buttons type, in the order they stand.
export const COMMAND_BUTTONS = ['look', 'north', 'south', 'east', 'west', 'take key',
  'take medpac', 'take rifle', 'use medpac', 'use comm', 'shoot', 'inventory'];
const KEPT = 'buttons';
const ALWAYS = '(pointer: coarse), (max-width: 599.98px)';

// Fills `row` with the buttons, each calling `type(line)`, and shows it as above; `toggle` is the
// button that shows or hides it where the player may choose.
export const setUpCommandButtons = (row, toggle, type) => {
  row.replaceChildren(...COMMAND_BUTTONS.map((line) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = line;
    button.dataset.command = line;
    button.addEventListener('click', () => type(line));
    return button;
  }));
  const always = matchMedia(ALWAYS);
  const draw = () => {
    const chosen = choice(KEPT, 'hidden') === 'shown';
    row.hidden = !(always.matches || chosen);
    toggle.hidden = always.matches;
    toggle.setAttribute('aria-pressed', String(chosen));
  };
  toggle.addEventListener('click', () => {
    keepChoice(KEPT, choice(KEPT, 'hidden') === 'shown' ? 'hidden' : 'shown');
    draw();
  });
  always.addEventListener('change', draw);
  draw();
};

// Keeps the page within the part of the window left visible (an on-screen keyboard takes the
// rest where the browser does not shrink the page for it) and the end of the transcript in view
// whenever that part changes; `scrollToEnd` scrolls the transcript to its end.
export const keepEndInView = (scrollToEnd) => {
  const viewport = globalThis.visualViewport;
  if (!viewport) return;
  const follow = () => {
    document.documentElement.style.setProperty('--visible-height', `${viewport.height}px`);
    scrollToEnd();
  };
  viewport.addEventListener('resize', follow);
  follow();
};

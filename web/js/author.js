// The Author panel: what storycheck, in the engine, says of a story the player opened, and the
// map it draws. A story opened from a link or a file plays with the panel closed, so that nothing
// of its map shows before the player asks: "Show the author's view" opens it, and the choice is
// kept with the story's game. The engine with storycheck in it is loaded only then.

import { encodingOf } from './text.js';

// The smallest text the page shows on a map, in pixels.
const SMALLEST_TEXT = 12;

// The width at which the map `svg` shows its smallest text at least SMALLEST_TEXT tall.
const legibleWidth = (svg) => {
  const sizes = [svg, ...svg.querySelectorAll('[font-size]')]
    .map((node) => parseFloat(node.getAttribute('font-size'))).filter((size) => size > 0);
  const width = svg.viewBox.baseVal && svg.viewBox.baseVal.width ||
    parseFloat(svg.getAttribute('width')) || 0;
  return Math.ceil(width * Math.max(1, SMALLEST_TEXT / Math.min(SMALLEST_TEXT, ...sizes)));
};

// Shows storycheck's map, the SVG `bytes`, in `element`, at its legible width; empties it for no
// bytes. The SVG is imported from a parsed document so that nothing in it runs (the page's
// policy allows no inline script either).
export const showSvg = (element, bytes) => {
  const picture = bytes.length ?
    new DOMParser().parseFromString(new TextDecoder().decode(bytes), 'image/svg+xml') : null;
  if (picture && picture.documentElement.localName === 'svg' &&
      !picture.getElementsByTagName('parsererror').length) {
    const svg = document.importNode(picture.documentElement, true);
    svg.style.width = `${legibleWidth(svg)}px`;
    element.replaceChildren(svg);
  } else {
    element.replaceChildren();
  }
};

// The panel of the story being played. `view` holds the panel, its `toggle` (the button that opens
// and closes it), its `body` (what it hides), the `findings` and the `map`; `report(bytes, name)`
// resolves to what the engine's storycheck says of a story (Engine.author()).
export class AuthorPanel {
  constructor(view, report) {
    this.view = view;
    this.report = report;
    this.story = null;  // {bytes, name, game}: the story offered, its game as storage keeps it
    view.toggle.addEventListener('click', () => this.choose(!this.open()));
  }

  open() {
    return this.view.toggle.getAttribute('aria-expanded') === 'true';
  }

  // Offers the author's view of `story` ({bytes, name, game}), open when its game (storage.js)
  // kept it so; null hides the panel.
  offer(story) {
    this.story = story;
    this.view.panel.hidden = story === null;
    delete this.view.body.dataset.checked;
    this.view.findings.textContent = '';
    this.view.map.replaceChildren();
    this.draw(story !== null && story.game.authorShown);
  }

  // Opens or closes the view as the player chose, for this story.
  choose(open) {
    if (!this.story) return;
    this.story.game.setAuthorShown(open);
    this.draw(open);
  }

  draw(open) {
    const { toggle, body } = this.view;
    toggle.setAttribute('aria-expanded', String(open));
    toggle.textContent = open ? 'Hide the author\'s view' : 'Show the author\'s view';
    body.hidden = !open;
    if (!open) return;
    const story = this.story;
    if (story.shown) return;
    story.shown = true;
    this.view.findings.textContent = 'Checking the story…';
    this.report(story.bytes, story.name).then((report) => {
      if (this.story !== story) return;
      this.view.findings.textContent = new TextDecoder(encodingOf(report.text)).decode(report.text);
      showSvg(this.view.map, report.svg);
      this.view.body.dataset.checked = 'true';
    });
  }
}

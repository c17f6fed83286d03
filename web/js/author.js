// The Author panel: what storycheck, in the engine, says of a story the player opened, and the
// map it draws.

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

// Shows `report` (Engine.author()) in the panel, or hides the panel when `report` is null. The
// map is storycheck's own SVG, imported from a parsed document so that nothing in it runs (the
// page's policy allows no inline script either).
export const showAuthor = (view, report) => {
  view.panel.hidden = report === null;
  if (report === null) return;
  view.findings.textContent = new TextDecoder(encodingOf(report.text)).decode(report.text);
  showSvg(view.map, report.svg);
};

// Shows storycheck's map, the SVG `bytes`, in `element`, at its legible width; empties it for no
// bytes.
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

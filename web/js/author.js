// The Author panel: what storycheck, in the engine, says of a story the player opened, and the
// map it draws.

import { encodingOf } from './text.js';

// Shows `report` (Engine.author()) in the panel, or hides the panel when `report` is null. The
// map is storycheck's own SVG, imported from a parsed document so that nothing in it runs (the
// page's policy allows no inline script either).
export const showAuthor = (view, report) => {
  view.panel.hidden = report === null;
  if (report === null) return;
  view.findings.textContent = new TextDecoder(encodingOf(report.text)).decode(report.text);
  const picture = report.svg.length ?
    new DOMParser().parseFromString(new TextDecoder().decode(report.svg), 'image/svg+xml') : null;
  if (picture && picture.documentElement.localName === 'svg' &&
      !picture.getElementsByTagName('parsererror').length) {
    view.map.replaceChildren(document.importNode(picture.documentElement, true));
  } else {
    view.map.replaceChildren();
  }
};

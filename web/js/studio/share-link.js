// The Share link of the Studio, which follows the story: once the story changes, the link on the
// page is greyed as out of date (it plays the story as it was) with one click to make it anew,
// and it is taken away when another draft is opened.

import { shareUrl, showLink } from '../share.js';

const same = (a, b) => a.length === b.length && a.every((byte, i) => byte === b[i]);

export class ShareLink {
  // `view`: the element that shows the link.
  constructor(view) {
    this.view = view;
    this.shared = null; // {id, bytes} of the story the link carries
  }

  // Makes the link to the game's page `page` carrying the story `bytes` of the draft `id`, and
  // the `title` players see when the author gave one.
  async show(bytes, id, page, title = null) {
    this.shared = { id, bytes: bytes.slice() };
    const link = await shareUrl(bytes, page, title);
    await showLink(this.view, link, 'Link to this story on the game\'s page: ',
      'Download the file and share it instead.');
    this.anchor = this.view.querySelector('a');
    this.stale = false;
    this.view.classList.remove('stale');
  }

  // Brings the link up to date with the story `bytes` of the draft `id`; `renew()` is what the
  // out-of-date link's button does.
  follow(bytes, id, renew) {
    if (!this.shared || this.view.hidden) return;
    if (id !== this.shared.id) {
      this.hide();
      return;
    }
    const stale = !same(bytes, this.shared.bytes);
    if (stale === this.stale || !this.anchor) return;
    this.stale = stale;
    this.view.classList.toggle('stale', stale);
    if (stale) {
      this.href = this.anchor.getAttribute('href');
      this.anchor.removeAttribute('href');
      this.anchor.setAttribute('aria-disabled', 'true');
      const button = document.createElement('button');
      button.type = 'button';
      button.id = 'renew-link';
      button.textContent = 'Renew the link';
      button.addEventListener('click', renew);
      this.note = document.createElement('span');
      this.note.className = 'stale-note';
      this.note.append(' Out of date: this link plays the story as it was before your last ' +
        'change. ', button);
      this.view.append(this.note);
    } else {
      this.anchor.setAttribute('href', this.href);
      this.anchor.removeAttribute('aria-disabled');
      this.note.remove();
    }
  }

  hide() {
    this.view.hidden = true;
    this.view.replaceChildren();
    this.view.classList.remove('stale');
    this.shared = null;
    this.anchor = null;
    this.stale = false;
  }
}

// The shelf: the stories that come with the site, read from shelf.txt (its format is in
// docs/story-format.md: a block of `name:`, `file:`, `title:` and `blurb:` lines a story), and
// the view in which the player chooses one by its title and blurb. The console's launcher checks
// the same file strictly; here a block without all four fields is left out.

export const SHELF_FILE = 'shelf.txt';

// The stories of the shelf's text, in its order: {name, file, title, blurb} each.
export const parseShelf = (text) => {
  const stories = [];
  let story = null;
  for (const line of text.split('\n').map((l) => l.replace(/\r$/, ''))) {
    if (line.startsWith('#')) continue;
    const at = line.indexOf(': ');
    if (!line.trim() || at < 0) {
      story = null;
      continue;
    }
    if (!story) stories.push(story = {});
    story[line.slice(0, at)] = line.slice(at + 2);
  }
  return stories.filter((s) => s.name && s.file && s.title && s.blurb);
};

// Fetches and reads the site's shelf; an empty list when it cannot be had.
export const loadShelf = async () => {
  try {
    const response = await fetch(SHELF_FILE);
    return response.ok ? parseShelf(await response.text()) : [];
  } catch (e) {
    return [];
  }
};

// Shows `stories` in `view` (a section holding a list), the one named `current` marked as
// pressed (none when a story the player opened is played); `choose(story)` is called when the
// player picks one. The view stays hidden while the shelf is empty.
export const showShelf = (view, stories, current, choose) => {
  view.hidden = stories.length === 0;
  const list = view.querySelector('ul');
  list.replaceChildren(...stories.map((story) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.story = story.name;
    button.setAttribute('aria-pressed', String(story.name === current));
    const title = document.createElement('span');
    title.className = 'title';
    title.textContent = story.title;
    const blurb = document.createElement('span');
    blurb.className = 'blurb';
    blurb.textContent = story.blurb;
    button.append(title, blurb);
    button.addEventListener('click', () => choose(story));
    const item = document.createElement('li');
    item.append(button);
    return item;
  }));
};

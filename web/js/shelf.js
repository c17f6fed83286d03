// The shelf: the stories that come with the site, read from shelf.txt, and the view in which the
// player chooses one by its title and blurb. The shelf is read by the grammar of the console's
// launcher (console/shelf.cpp), which refuses the same files with the same messages
// (tests/shelf/grammar.json holds both to one table of cases; docs/story-format.md explains it):
//   - a line ends at a line feed, a carriage return before it dropped; the last needs none;
//   - a line starting with '#' is a comment, inside a block too;
//   - a line of spaces and tabs only is blank and ends the block above it;
//   - any other line is `FIELD: VALUE`, FIELD one of name, file, title, blurb and VALUE the rest
//     of the line, not empty;
//   - a block holds each field once; a name is [a-z0-9-]+, a file holds no '/', names differ;
//   - at least one block.
// The first fault is reported at its line; a missing field or a repeated name at the block's
// first line, an empty shelf at its last line (at least 1).

export const SHELF_FILE = 'shelf.txt';

// The fields of a story's block, in the order the listing and the documentation give them.
const FIELDS = ['name', 'file', 'title', 'blurb'];

// Reads the text of a shelf file: {stories, error}. On success `stories` holds {name, file,
// title, blurb} a story in the file's order and `error` is null; otherwise `stories` is empty and
// `error` is "LINE: what is wrong" for the first fault, as the launcher says it.
export const parseShelf = (text) => {
  const stories = [];
  let story = {};
  let blockLine = 0;  // where the current block starts; 0 between blocks
  const refused = (line, what) => ({ stories: [], error: `${line}: ${what}` });
  // Ends the current block, if any: null when it is whole, the refusal otherwise.
  const endBlock = () => {
    if (blockLine === 0) return null;
    const missing = FIELDS.find((field) => !(field in story));
    if (missing) return refused(blockLine, `the story has no ${missing} line`);
    if (stories.some((s) => s.name === story.name)) {
      return refused(blockLine, `a story named '${story.name}' is on the shelf already`);
    }
    stories.push(story);
    story = {};
    blockLine = 0;
    return null;
  };

  const lines = text.split('\n');
  if (lines[lines.length - 1] === '') lines.pop();  // the line feed that ends the last line
  for (const [index, raw] of lines.entries()) {
    const lineNumber = index + 1;
    const line = raw.endsWith('\r') ? raw.slice(0, -1) : raw;
    if (line.startsWith('#')) continue;
    if (/^[ \t]*$/.test(line)) {
      const fault = endBlock();
      if (fault) return fault;
      continue;
    }
    const colon = line.indexOf(': ');
    const field = colon < 0 ? line : line.slice(0, colon);
    if (colon < 0 || !FIELDS.includes(field)) {
      return refused(lineNumber,
        `expected name, file, title or blurb, a colon and a space, found "${line}"`);
    }
    if (field in story) return refused(lineNumber, `a second ${field} line for the story`);
    const value = line.slice(colon + 2);
    if (!value) return refused(lineNumber, `the ${field} is empty`);
    if (field === 'name' && !/^[a-z0-9-]+$/.test(value)) {
      return refused(lineNumber,
        `a name holds only lowercase letters, digits and hyphens, found '${value}'`);
    }
    if (field === 'file' && value.includes('/')) {
      return refused(lineNumber, `a story's file is a name in the shelf's folder, found '${value}'`);
    }
    story[field] = value;
    if (blockLine === 0) blockLine = lineNumber;
  }
  const fault = endBlock();
  if (fault) return fault;
  if (stories.length === 0) return refused(Math.max(lines.length, 1), 'the shelf holds no story');
  return { stories, error: null };
};

// Fetches and reads the site's shelf: {stories, error}, `error` saying, as the launcher does,
// "shelf.txt:LINE: what is wrong" for a faulty shelf. No stories and no error when the shelf
// cannot be had.
export const loadShelf = async () => {
  let text;
  try {
    const response = await fetch(SHELF_FILE);
    if (!response.ok) return { stories: [], error: null };
    // A byte order mark is kept, as the launcher keeps it, and so refused the same way.
    text = new TextDecoder('utf-8', { ignoreBOM: true }).decode(await response.arrayBuffer());
  } catch (e) {
    return { stories: [], error: null };
  }
  const { stories, error } = parseShelf(text);
  return { stories, error: error && `${SHELF_FILE}:${error}` };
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

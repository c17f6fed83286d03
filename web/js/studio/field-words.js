// How the room's form names a value for an author: the engine's plain words for it (studioValues'
// "fields" and "texts"), the file's own name for it beside them, and a line on what it does in
// the game.

// The words of value `index` of `story`: {label, hint}.
export const wordsOf = (story, index) => {
  const value = story.values[index];
  if (value.field >= 0) return story.fields[value.field];
  // The texts outside the records come in file order, as "texts" gives their words.
  const outside = story.values.slice(0, index).filter((v) => v.x < 0).length;
  return story.texts[outside] || { label: value.what, hint: '' };
};

// The label of value `index` of `story` for the input `id`, and its hint, which the input is to
// name as its description (aria-describedby).
export const labelOf = (story, index, id) => {
  const words = wordsOf(story, index);
  const label = document.createElement('label');
  label.htmlFor = id;
  const name = document.createElement('code');
  name.className = 'field-name';
  name.textContent = story.values[index].what;
  label.append(words.label + ' ', name);
  const hint = document.createElement('span');
  hint.className = 'field-hint';
  hint.id = id + '-hint';
  hint.textContent = words.hint;
  return [label, hint];
};

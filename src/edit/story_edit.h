#ifndef DERELICT_EDIT_STORY_EDIT_H_
#define DERELICT_EDIT_STORY_EDIT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "world/room.h"
#include "world/story.h"
#include "world/story_file.h"

namespace derelict {

// The operations an editor of story files needs: every value of a file with its place, and the
// file after one value is changed, every other byte kept as it was (comments after the fifth
// number, spacing, line ends).

// The values of a story file as the game reads them, in the order read: the introduction lines,
// each record's FIELDS, the endings. For a file the game refuses, those read before the failure,
// and the failure; `error.failure` is NONE for a file the game accepts. `story` holds what was
// read (for a refused file, the rooms after the failure as a Room is by default).
struct StoryValues {
  std::vector<ReadValue> values;
  LoadError error;
  Story story;
};
StoryValues storyValues(const std::string& name, const std::string& text);

// A story file after an edit, or why the edit was refused (`text` then empty).
struct EditResult {
  bool done = false;
  std::string text;
  std::string why;
};

// Puts `value` in place of the `index`-th value storyValues reads from `text`: a flag "0" or
// "1", a whole number from -2147483648 to 2147483647, or a text of one line (a text holding a
// line feed or a carriage return is refused). Every other byte stays.
EditResult replaceValue(const std::string& text, size_t index, std::string_view value);

// Gives rooms[x][y] an exit that way needing key level `key`, or takes it away (`exit` false,
// the key level then kept). Refused for a file the game refuses and for an exit off the map.
EditResult setExit(const std::string& text, int x, int y, Direction direction, bool exit,
                   int32_t key);

// What the game prints of a story text: printWrapped's lines at WRAP_WIDTH columns, each
// followed by the empty line the game leaves.
std::string wrappedText(std::string_view text);

}  // namespace derelict

#endif  // DERELICT_EDIT_STORY_EDIT_H_

#ifndef DERELICT_GAME_LOAD_H_
#define DERELICT_GAME_LOAD_H_

#include <optional>
#include <string>
#include <string_view>

#include "support/console.h"
#include "world/story.h"

namespace derelict {

// A story to play: the story file at `path`, or the text of one already read.
struct StorySource {
  std::string name;  // how messages name it, e.g. "Display.txt"
  std::string path;  // the file to read when there is no `text`
  std::optional<std::string> text;
};

// Reads the story of `source` into `story`, as every front end does before a game. When the game
// refuses it, writes the one-line message to the console's error stream, with `cannotOpenNote`
// after it when the file cannot be opened, and returns false; `error` (when given) says why.
bool loadOrRefuse(StorySource source, Story& story, Console& console,
                  std::string_view cannotOpenNote = "", LoadError* error = nullptr);

}  // namespace derelict

#endif  // DERELICT_GAME_LOAD_H_

#ifndef DERELICT_TESTS_SUPPORT_PLAY_IN_PROCESS_H_
#define DERELICT_TESTS_SUPPORT_PLAY_IN_PROCESS_H_

#include <istream>
#include <string>

#include "world/story.h"

namespace derelict {

// What one game played in-process wrote, and the status the program would have exited with.
struct Played {
  int status = -1;
  std::string out;
  std::string err;
};

// Plays `story` in-process, reading `in` (or `input`), as the program plays its story file on
// standard input. Needs no test framework, so that the fuzz targets use it too.
Played play(const Story& story, std::istream& in);
Played play(const Story& story, const std::string& input);

// Loads `text` as the program loads its story file Display.txt and plays it the same way; a
// refused text gives status 1, no output and the loader's one-line message on standard error.
Played play(const std::string& text, std::istream& in);
Played play(const std::string& text, const std::string& input);

}  // namespace derelict

#endif  // DERELICT_TESTS_SUPPORT_PLAY_IN_PROCESS_H_

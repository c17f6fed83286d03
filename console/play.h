#ifndef DERELICT_CONSOLE_PLAY_H_
#define DERELICT_CONSOLE_PLAY_H_

#include <istream>
#include <ostream>
#include <string>

#include "game/session.h"

namespace derelict {

// Plays one game of `story`: reads commands from `in` and writes through `console` until the
// game is over or the output fails. Returns the exit status: 0, or 1 when the output stream
// failed, after which no more input is read.
int playGame(const Story& story, std::istream& in, Console& console);

// Loads the story file "Display.txt" from the working directory and plays it. When the story
// file is refused, writes one message to `err` (naming the folder looked in when the file cannot
// be opened), nothing to `out`, and returns 1.
int runDerelict(std::istream& in, std::ostream& out, std::ostream& err);

// Loads the story file at `path`, naming it `name` in messages, and plays it. When it is
// refused, writes one message to `err`, nothing to `out`, and returns 1.
int runStoryFile(const std::string& path, const std::string& name, std::istream& in,
                 std::ostream& out, std::ostream& err);

// Plays the story held in `text` as runDerelict plays the story file, naming it `name` in the
// message when it is refused (then one line to `err`, nothing to `out`, and 1 is returned).
int runStoryText(const std::string& name, std::string text, std::istream& in, std::ostream& out,
                 std::ostream& err);

}  // namespace derelict

#endif  // DERELICT_CONSOLE_PLAY_H_

#ifndef DERELICT_CONSOLE_LINE_READER_H_
#define DERELICT_CONSOLE_LINE_READER_H_

#include <istream>

#include "game/command.h"

namespace derelict {

// Reads one line from `in` up to its line feed, which is consumed and not kept; a carriage
// return right before the line feed is dropped, and a last line without a line feed counts
// whole. Returns false, leaving `line` empty, when the input has ended before any byte. A read
// that fails (the stream buffer throws) ends the input in the same way and leaves `in` bad.
bool readInputLine(std::istream& in, InputLine& line);

}  // namespace derelict

#endif  // DERELICT_CONSOLE_LINE_READER_H_

#ifndef DERELICT_CONSOLE_STANDARD_STREAMS_H_
#define DERELICT_CONSOLE_STANDARD_STREAMS_H_

#include <functional>
#include <istream>
#include <ostream>

namespace derelict {

// A game run on three streams: input, output and error; returns its exit status.
using StreamGame = std::function<int(std::istream& in, std::ostream& out, std::ostream& err)>;

// Runs `game` on the process's standard streams, standard output through an FdOutputBuffer and
// standard input through a read(2) buffer. When writing standard output fails, writes the one
// line "PROGRAM: cannot write to standard output: REASON" to standard error and returns 1;
// otherwise returns what `game` returned.
int runOnStandardStreams(const char* program, const StreamGame& game);

}  // namespace derelict

#endif  // DERELICT_CONSOLE_STANDARD_STREAMS_H_

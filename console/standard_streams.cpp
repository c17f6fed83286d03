/*
 * Runs a game on descriptor-backed standard streams and reports a failed write to standard output
 * on standard error, returning 1.
 */
#include "console/standard_streams.h"

#include <unistd.h>

#include <cstring>
#include <iostream>

#include "console/fd_input.h"
#include "support/fd_output.h"

namespace derelict {

int runOnStandardStreams(const char* program, const StreamGame& game) {
  std::ios::sync_with_stdio(false);
  FdInputBuffer inBuffer(STDIN_FILENO);
  std::istream in(&inBuffer);
  FdOutputBuffer outBuffer(STDOUT_FILENO);
  std::ostream out(&outBuffer);
  const int status = game(in, out, std::cerr);
  // Flushing before the check lets a write that fails only on the last buffered bytes still be
  // reported.
  out.flush();
  if (outBuffer.failed()) {
    std::cerr << program
              << ": cannot write to standard output: " << std::strerror(outBuffer.errorNumber())
              << std::endl;
    return 1;
  }
  return status;
}

}  // namespace derelict

/*
 * Runs a game on standard input, standard error, and standard output through an FdOutputBuffer. It
 * returns the game's status, or prints an error and returns 1 when writing to standard output
 * failed.
 */
#include "game/standard_streams.h"

#include <unistd.h>

#include <cstring>
#include <iostream>

#include "support/fd_output.h"

int runOnStandardStreams(const char* program, const StreamGame& game) {
  std::ios::sync_with_stdio(false);
  // Untying cin stops each read from flushing cout; the game writes to `out`, not to cout.
  std::cin.tie(nullptr);
  FdOutputBuffer outBuffer(STDOUT_FILENO);
  std::ostream out(&outBuffer);
  const int status = game(std::cin, out, std::cerr);
  // Flushing before the check sends out the buffered tail, so a failure in that last write is also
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

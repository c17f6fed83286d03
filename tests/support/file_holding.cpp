/*
 * Writes text to an unnamed temporary file and returns a second descriptor to it, rewound to the
 * start for reading.
 */
#include "support/file_holding.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

namespace derelict {

int fileHolding(const std::string& text) {
  FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
  std::fflush(file);
  // The duplicate keeps the file open after fclose closes the stream's own descriptor.
  const int fd = ::dup(fileno(file));
  std::fclose(file);
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

}  // namespace derelict

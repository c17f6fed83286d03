/*
 * Refills the empty get area with one read(2) of up to CAPACITY bytes; at end of file, or on an
 * error that is not retried, it empties the area and returns eof.
 */
#include "console/fd_input.h"

#include <unistd.h>

#include <cerrno>

#include "support/fd_retry.h"

namespace derelict {

FdInputBuffer::FdInputBuffer(int fd) : fd_(fd) { setg(buffer_, buffer_, buffer_); }

FdInputBuffer::int_type FdInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (!ended_) {
    const ssize_t got = ::read(fd_, buffer_, CAPACITY);
    if (got > 0) {
      setg(buffer_, buffer_, buffer_ + got);
      return traits_type::to_int_type(*gptr());
    }
    if (got == 0) break;
    if (retryAfterFailure(fd_, POLLIN)) continue;
    errorNumber_ = errno;
    // After an error, later calls return eof without reading again.
    ended_ = true;
  }
  setg(buffer_, buffer_, buffer_);
  return traits_type::eof();
}

}  // namespace derelict

/*
 * FdInputBuffer fills its own buffer from a descriptor on demand: underflow makes one read(2) when
 * the buffer is empty, retries after EINTR, and waits with poll(2) when a non-blocking descriptor
 * has no data yet.
 */
#include "support/fd_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

FdInputBuffer::FdInputBuffer(int fd) : fd_(fd) { setg(buffer_, buffer_, buffer_); }

FdInputBuffer::int_type FdInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (!ended_) {
    const ssize_t got = ::read(fd_, buffer_, CAPACITY);
    if (got > 0) {
      setg(buffer_, buffer_, buffer_ + got);
      return traits_type::to_int_type(*gptr());
    }
    // A read of 0 returns end of file for this call without setting ended_, so a later call tries
    // to read again.
    if (got == 0) break;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A non-blocking input with nothing in it yet: wait until there is something to read.
      pollfd ready = {fd_, POLLIN, 0};
      while (::poll(&ready, 1, -1) < 0 && errno == EINTR) {
      }
      continue;
    }
    // Any other error keeps its errno and sets ended_, so no later call reads again.
    errorNumber_ = errno;
    ended_ = true;
  }
  setg(buffer_, buffer_, buffer_);
  return traits_type::eof();
}

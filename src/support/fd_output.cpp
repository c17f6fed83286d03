/*
 * FdOutputBuffer's members: bytes collect in buffer_ until sync() writes them through writeAll.
 * writeAll loops over partial writes and passes each failed write to afterFailedWrite, where
 * retryAfterFailure decides whether to try again or fail for good.
 */
#include "support/fd_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/fd_retry.h"

namespace derelict {

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + CAPACITY); }

// Flushing in the destructor sends whatever is still buffered when the buffer goes.
FdOutputBuffer::~FdOutputBuffer() { sync(); }

void FdOutputBuffer::afterFailedWrite() {
  if (retryAfterFailure(fd_, POLLOUT)) return;
  errorNumber_ = errno;
  failed_ = true;  // a closed or broken output takes nothing more
}

bool FdOutputBuffer::writeAll(const char* data, std::streamsize n) {
  while (n > 0 && !failed_) {
    const ssize_t written = ::write(fd_, data, static_cast<size_t>(n));
    if (written < 0) {
      afterFailedWrite();
      continue;
    }
    data += written;
    n -= written;
  }
  return !failed_;
}

int FdOutputBuffer::sync() {
  const std::streamsize pending = pptr() - pbase();
  const bool ok = pending == 0 || writeAll(pbase(), pending);
  // The put area is reset even after a failure, so the pending bytes are dropped rather than kept.
  setp(buffer_, buffer_ + CAPACITY);
  return ok ? 0 : -1;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  if (sync() != 0) return traits_type::eof();
  // With eof in place of a character, overflow only flushes, and returns not_eof so the stream
  // does not see a failure.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize FdOutputBuffer::xsputn(const char* s, std::streamsize n) {
  const std::streamsize room = epptr() - pptr();
  if (n <= room) {
    std::memcpy(pptr(), s, static_cast<size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  // Too large for what is left: send what is buffered, then the text itself, in order.
  if (sync() != 0) return 0;
  // After the flush, a text shorter than the capacity fits in the empty buffer. For example, with
  // 8000 bytes buffered a 300-byte text does not fit in the 192 left, so the 8000 are written and
  // the 300 are copied in; a text of 8192 bytes or more is written directly.
  if (n < CAPACITY) {
    std::memcpy(pptr(), s, static_cast<size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  return writeAll(s, n) ? n : 0;
}

}  // namespace derelict

#ifndef DERELICT_SUPPORT_FD_OUTPUT_H_
#define DERELICT_SUPPORT_FD_OUTPUT_H_

#include <cstddef>
#include <cstring>
#include <streambuf>

namespace derelict {

// An output stream buffer that collects what is written and hands it to a file descriptor in
// one write(2) at each flush (or when its buffer fills), and never otherwise. It is the lean
// path the game's standard output takes: the game flushes at every end of line and before every
// read, so each flush point costs exactly one system call. No byte is lost: a short write or an
// interrupted one goes on with the rest, and a descriptor that would block (EAGAIN) is waited
// for with poll(2). Any other error fails the buffer for good; the stream then turns bad.
class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd);
  ~FdOutputBuffer() override;
  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;

  // Appends `n` bytes as sputn does, without its virtual call; false when not all were taken.
  bool append(const char* s, size_t n) {
    if (n <= static_cast<size_t>(epptr() - pptr())) {
      std::memcpy(pptr(), s, n);
      pbump(static_cast<int>(n));
      return true;
    }
    const auto count = static_cast<std::streamsize>(n);
    return FdOutputBuffer::xsputn(s, count) == count;
  }
  // Writes out everything buffered as pubsync does; false when the descriptor refuses it.
  bool flushNow() { return pptr() == pbase() || FdOutputBuffer::sync() == 0; }

  // True once a write has failed; what was buffered or written after that is dropped.
  bool failed() const { return failed_; }
  // The errno of the write that failed; 0 while none has.
  int errorNumber() const { return errorNumber_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  // Writes out everything buffered; -1 when the descriptor refuses it.
  int sync() override;

 private:
  // Writes `n` bytes at `data` whole, going on after short writes, EINTR and EAGAIN; false on
  // any other error.
  bool writeAll(const char* data, std::streamsize n);
  // After a write that failed: returns at once on EINTR, once the descriptor can take more on
  // EAGAIN, and otherwise fails the buffer for good.
  [[gnu::noinline]] void afterFailedWrite();

  static constexpr int CAPACITY = 8192;
  int fd_;
  bool failed_ = false;
  int errorNumber_ = 0;
  char buffer_[CAPACITY];
};

}  // namespace derelict

#endif  // DERELICT_SUPPORT_FD_OUTPUT_H_

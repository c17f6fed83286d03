#ifndef DERELICT_CONSOLE_FD_INPUT_H_
#define DERELICT_CONSOLE_FD_INPUT_H_

#include <cstddef>
#include <streambuf>
#include <string_view>

namespace derelict {

// An input stream buffer that reads a file descriptor with read(2), a large block at a time.
// A read interrupted by a signal (EINTR) is repeated, and a descriptor that would block (EAGAIN)
// is waited for with poll(2); any other error is taken as the end of the input, for good. Besides
// the stream interface it lets a reader look at the buffered bytes and consume them in place.
class FdInputBuffer : public std::streambuf {
 public:
  explicit FdInputBuffer(int fd);
  FdInputBuffer(const FdInputBuffer&) = delete;
  FdInputBuffer& operator=(const FdInputBuffer&) = delete;

  // The bytes read and not consumed yet; empty when the next read is due.
  std::string_view buffered() const { return {gptr(), static_cast<size_t>(egptr() - gptr())}; }
  // Consumes the first `n` bytes of buffered(); `n` is at most its size.
  void consume(size_t n) { gbump(static_cast<int>(n)); }
  // Reads more bytes once buffered() is empty; false at the end of the input or after an error.
  bool refill() { return !traits_type::eq_int_type(underflow(), traits_type::eof()); }

  // The errno of the read that failed; 0 while none has.
  int errorNumber() const { return errorNumber_; }

 protected:
  int_type underflow() override;

 private:
  static constexpr size_t CAPACITY = 65536;
  int fd_;
  bool ended_ = false;
  int errorNumber_ = 0;
  char buffer_[CAPACITY];
};

}  // namespace derelict

#endif  // DERELICT_CONSOLE_FD_INPUT_H_

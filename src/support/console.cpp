/*
 * Console's out-of-line members: the constructor finds an FdOutputBuffer behind the output stream
 * so that writes and flushes can call it directly, numbers are formatted with to_chars, and
 * error() flushes output before writing to the error stream or to the sink.
 */
#include "support/console.h"

#include <charconv>
#include <typeinfo>

namespace derelict {

Console::Console(std::ostream& out, std::ostream& err) : out_(&out), err_(&err) {
  std::streambuf* buffer = out.rdbuf();
  // typeid compares the exact type, so a class derived from FdOutputBuffer does not match and goes
  // through sputn instead.
  if (buffer != nullptr && typeid(*buffer) == typeid(FdOutputBuffer)) {
    fdOut_ = static_cast<FdOutputBuffer*>(buffer);
  }
}

bool Console::putInStream(const char* data, size_t size) {
  const auto count = static_cast<std::streamsize>(size);
  return out_->rdbuf()->sputn(data, count) == count;
}

void Console::write(long long number) {
  // 24 characters hold any long long in decimal, at most 19 digits plus a minus sign.
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
  write(std::string_view(digits, static_cast<size_t>(end.ptr - digits)));
}

void Console::error(std::string_view text) {
  flush();
  if (sink_ != nullptr) return sink_->append(text);
  // What `err << text` does with an unpadded text, without the stream's formatting.
  const auto count = static_cast<std::streamsize>(text.size());
  // An error stream that is already not good is not written to, but it is still flushed.
  if (err_->good() && err_->rdbuf()->sputn(text.data(), count) != count) {
    err_->setstate(std::ios::badbit);
  }
  err_->flush();
}

}  // namespace derelict

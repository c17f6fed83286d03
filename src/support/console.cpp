#include "support/console.h"

#include <charconv>

void Console::put(const char* data, size_t size) {
  if (!out_.good()) return;
  const auto count = static_cast<std::streamsize>(size);
  if (out_.rdbuf()->sputn(data, count) != count) out_.setstate(std::ios::badbit);
}

void Console::write(long long number) {
  char digits[24];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, number);
  put(digits, static_cast<size_t>(end.ptr - digits));
}

void Console::flush() {
  if (out_.good() && out_.rdbuf()->pubsync() == -1) out_.setstate(std::ios::badbit);
}

void Console::error(std::string_view text) {
  flush();
  err_ << text;
  err_.flush();
}

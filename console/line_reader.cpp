#include "console/line_reader.h"

#include <algorithm>
#include <cstring>
#include <streambuf>
#include <string_view>
#include <typeinfo>

#include "console/fd_input.h"

namespace derelict {

namespace {

// readInputLine on a buffer whose bytes can be searched in place: the line is found with one
// search per block of input and its kept bytes are copied at once.
bool readBufferedLine(std::istream& in, FdInputBuffer& buffer, InputLine& line) {
  // Mostly the whole line is buffered already.
  const std::string_view first = buffer.buffered();
  if (const void* lineFeed = std::memchr(first.data(), '\n', first.size())) {
    size_t size = static_cast<size_t>(static_cast<const char*>(lineFeed) - first.data());
    buffer.consume(size + 1);
    if (size > 0 && first[size - 1] == '\r') --size;
    line.text.assign(first.data(), std::min(size, INPUT_KEPT));
    line.length = size;
    return true;
  }
  bool readAny = false;
  char last = '\0';
  for (;;) {
    const std::string_view bytes = buffer.buffered();
    if (bytes.empty()) {
      if (buffer.refill()) continue;
      in.setstate(buffer.errorNumber() == 0 ? std::ios::eofbit : std::ios::badbit);
      return readAny;
    }
    readAny = true;
    const void* lineFeed = std::memchr(bytes.data(), '\n', bytes.size());
    const size_t size =
        lineFeed == nullptr
            ? bytes.size()
            : static_cast<size_t>(static_cast<const char*>(lineFeed) - bytes.data());
    if (line.length < INPUT_KEPT) {
      line.text.append(bytes.data(), std::min<size_t>(size, INPUT_KEPT - line.length));
    }
    line.length += size;
    if (size > 0) last = bytes[size - 1];
    if (lineFeed == nullptr) {
      buffer.consume(size);
      continue;
    }
    buffer.consume(size + 1);
    // A carriage return right before the line feed is not part of the line.
    if (last == '\r' && line.length > 0) {
      if (line.length <= INPUT_KEPT) line.text.pop_back();
      --line.length;
    }
    return true;
  }
}

}  // namespace

bool readInputLine(std::istream& in, InputLine& line) {
  line.text.clear();
  line.length = 0;
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr || !in.good()) return false;
  if (typeid(*buffer) == typeid(FdInputBuffer)) {
    return readBufferedLine(in, static_cast<FdInputBuffer&>(*buffer), line);
  }
  using Traits = std::streambuf::traits_type;
  // The kept bytes gather here and reach the line once, when it ends.
  char kept[INPUT_KEPT];
  size_t keptSize = 0;
  uint64_t length = 0;
  const auto append = [&](char c) {
    if (keptSize < INPUT_KEPT) kept[keptSize++] = c;
    ++length;
  };
  const auto finish = [&] {
    line.text.assign(kept, keptSize);
    line.length = length;
  };
  bool readAny = false;
  // A carriage return is held back until the next byte shows whether it ends the line.
  bool pendingReturn = false;
  for (;;) {
    Traits::int_type next = Traits::eof();
    // A file buffer throws when reading fails (standard input is a directory, say); like the
    // stream itself, the game takes that as a bad stream, so that it counts as the end of input.
    try {
      next = buffer->sbumpc();
    } catch (...) {
      in.setstate(std::ios::badbit);
      if (pendingReturn) append('\r');
      finish();
      return readAny;
    }
    if (Traits::eq_int_type(next, Traits::eof())) {
      in.setstate(std::ios::eofbit);
      if (pendingReturn) append('\r');
      finish();
      return readAny;
    }
    readAny = true;
    const char c = Traits::to_char_type(next);
    if (c == '\n') {
      finish();
      return true;
    }
    if (pendingReturn) append('\r');
    pendingReturn = c == '\r';
    if (!pendingReturn) append(c);
  }
}

}  // namespace derelict

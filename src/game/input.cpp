#include "game/input.h"

#include <streambuf>

bool readInputLine(std::istream& in, InputLine& line) {
  line.text.clear();
  line.length = 0;
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr || !in.good()) return false;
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

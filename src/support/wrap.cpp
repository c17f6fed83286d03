#include "support/wrap.h"

#include <string.h>

#include <algorithm>
#include <cstddef>

namespace derelict {

namespace {

// Calls print(piece, brokenWord) for each piece of `text` in order, as printWrapped breaks it;
// brokenWord is true when the break after the piece falls inside a word (no space was dropped).
template <typename Print>
void forEachPiece(std::string_view text, Print print) {
  const size_t length = text.size();
  size_t start = 0;
  while (start < length) {
    // The rightmost space within reach; the first character of a piece is never a break.
    const size_t reach = std::min(WRAP_WIDTH + size_t{1}, length - start);
    const void* space = ::memrchr(text.data() + start + 1, ' ', reach - 1);
    const size_t width =
        space == nullptr
            ? 0
            : static_cast<size_t>(static_cast<const char*>(space) - text.data()) - start;
    if (width > 0) {
      print(text.substr(start, width), false);
      start += width + 1;
    } else if (length - start <= WRAP_WIDTH) {
      print(text.substr(start), false);
      start = length;
    } else {
      print(text.substr(start, WRAP_WIDTH), true);
      start += WRAP_WIDTH;
    }
  }
}

}  // namespace

void printWrapped(std::ostream& out, std::string_view text) {
  // The bytes go straight to the stream's buffer; a stream that has failed takes nothing, and a
  // buffer that refuses bytes or the flush fails the stream.
  forEachPiece(text, [&out](std::string_view piece, bool) {
    if (!out.good()) return;
    std::streambuf* buffer = out.rdbuf();
    const auto size = static_cast<std::streamsize>(piece.size());
    if (buffer->sputn(piece.data(), size) != size || buffer->sputn("\n\n", 2) != 2 ||
        buffer->pubsync() == -1) {
      out.setstate(std::ios::badbit);
    }
  });
}

void printWrapped(Console& console, std::string_view text) {
  console.mark(TextMark::WRAPPED_START);
  forEachPiece(text, [&console](std::string_view piece, bool brokenWord) {
    console.write(piece);
    if (brokenWord) console.mark(TextMark::BROKEN_WORD);
    console.write("\n\n");
    console.flush();
  });
  console.mark(TextMark::WRAPPED_END);
}

}  // namespace derelict

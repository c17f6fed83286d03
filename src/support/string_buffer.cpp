/*
 * Appends each byte a stream writes, singly or in a block, straight to one string, and accepts
 * every one.
 */
#include "support/string_buffer.h"

namespace derelict {

StringBuffer::int_type StringBuffer::overflow(int_type c) {
  if (c != traits_type::eof()) text.push_back(traits_type::to_char_type(c));
  return traits_type::not_eof(c);
}

std::streamsize StringBuffer::xsputn(const char* s, std::streamsize n) {
  text.append(s, static_cast<size_t>(n));
  return n;
}

}  // namespace derelict

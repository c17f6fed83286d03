#ifndef DERELICT_SUPPORT_STRING_BUFFER_H_
#define DERELICT_SUPPORT_STRING_BUFFER_H_

#include <streambuf>
#include <string>

namespace derelict {

// An unbuffered stream buffer that appends every byte written through it to one string: lighter
// than a string stream, and what several streams on it write stands in the order it was written.
class StringBuffer : public std::streambuf {
 public:
  std::string text;  // everything written so far; the owner may read or clear it at any time

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
};

}  // namespace derelict

#endif  // DERELICT_SUPPORT_STRING_BUFFER_H_

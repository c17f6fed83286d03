#ifndef DERELICT_SUPPORT_CHARS_H_
#define DERELICT_SUPPORT_CHARS_H_

namespace derelict {

// True for the decimal digits '0' to '9', whatever the locale.
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace derelict

#endif  // DERELICT_SUPPORT_CHARS_H_

#ifndef DERELICT_TESTS_SUPPORT_FILE_HOLDING_H_
#define DERELICT_TESTS_SUPPORT_FILE_HOLDING_H_

#include <string>

namespace derelict {

// A descriptor open for reading at the start of a new unnamed temporary file that holds `text`;
// the caller closes it.
int fileHolding(const std::string& text);

}  // namespace derelict

#endif  // DERELICT_TESTS_SUPPORT_FILE_HOLDING_H_

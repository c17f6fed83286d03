#ifndef DERELICT_TESTS_SUPPORT_JSON_READER_H_
#define DERELICT_TESTS_SUPPORT_JSON_READER_H_

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace derelict {

// A JSON value, read by JsonReader: just enough JSON for storycheck's output.
struct Json {
  std::string text;  // a string, as the bytes U+0000 to U+00FF stand for
  long long number = 0;
  bool flag = false;
  bool isString = false;
  bool isNumber = false;
  bool isFlag = false;
  bool isNull = false;
  std::vector<std::pair<std::string, Json>> members;
  std::vector<Json> items;

  // The member `name` of an object; fails the calling test, and returns an empty value, when
  // there is none.
  const Json& operator[](const std::string& name) const;
};

// Reads one JSON value; fails the calling test on anything else.
class JsonReader {
 public:
  // Reads `text`, which must outlive the reader.
  explicit JsonReader(const std::string& text) : text_(text) {}

  // The value the whole text holds; fails the calling test when anything but space follows it.
  Json document();

 private:
  // Steps over spaces, line feeds, tabs and carriage returns.
  void space();
  // Steps over space and then `c`; false, past the space only, when `c` is not next.
  bool take(char c);
  // Reads the value that starts at the next byte that is not space.
  Json read();
  // Fails the calling test with `what` and the offset, and skips the rest of the text.
  Json fail(const char* what);

  const std::string& text_;
  size_t at_ = 0;
};

}  // namespace derelict

#endif  // DERELICT_TESTS_SUPPORT_JSON_READER_H_

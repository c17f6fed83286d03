#ifndef DERELICT_SUPPORT_JSON_H_
#define DERELICT_SUPPORT_JSON_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace derelict {

// `text` between double quotes, each byte as it stands but for '"' and '\\', which get a
// backslash before them, and the control bytes (below 0x20, and 0x7f), each written as
// `controlPrefix` and its two lower-case hex digits (e.g. "\\x" gives \x7f).
std::string quoteBytes(std::string_view text, std::string_view controlPrefix);

// `text` as a JSON string: its bytes as they stand, so a story's text keeps the story's own
// encoding; '"', '\\' and the control bytes are escaped, the control bytes as \u00XX.
std::string jsonString(std::string_view text);

// Writes one JSON value, member by member and item by item, into a string: the members of an
// object and the items of an array are separated by ", ", or by ",\n" and two spaces for each
// level open where lineBreak() asks for it. Misuse (a member without its key, a bracket closed
// that is not open) writes what it is told and no valid JSON.
class JsonWriter {
 public:
  JsonWriter& beginObject();                  // "{"
  JsonWriter& endObject();                    // "}"
  JsonWriter& beginArray();                   // "["
  JsonWriter& endArray();                     // "]"
  JsonWriter& key(std::string_view name);     // the name of the object's next member
  JsonWriter& string(std::string_view text);  // a string, as jsonString writes it
  JsonWriter& number(int64_t value);
  JsonWriter& boolean(bool value);  // true or false
  JsonWriter& null();
  // The next member or item, or the next closing bracket, starts on a line of its own.
  JsonWriter& lineBreak();

  // What was written so far.
  const std::string& text() const { return out_; }

 private:
  // Writes what stands before a value or a key: the separator from the one before, if any.
  void separate();
  // A line feed, indented for `depth` levels open.
  void newLine(size_t depth);
  JsonWriter& close(char bracket);
  JsonWriter& open(char bracket);

  std::string out_;
  std::vector<bool> empty_;  // for each level open, true while it holds nothing
  bool afterKey_ = false;
  bool lineBreak_ = false;
};

}  // namespace derelict

#endif  // DERELICT_SUPPORT_JSON_H_

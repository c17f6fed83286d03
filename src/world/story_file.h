#ifndef DERELICT_WORLD_STORY_FILE_H_
#define DERELICT_WORLD_STORY_FILE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace derelict {

// What kind of value the story file holds at a place: a whole line of text, a flag (0 or 1) or a
// whole number.
enum class ValueKind { TEXT, FLAG, NUMBER };
// The kind's name for tools: "text", "flag" or "number".
const char* kindName(ValueKind kind);
// What a value of the kind must be, as messages say it: "a text of one line", "a flag (0 or 1)",
// "a whole number from -2147483648 to 2147483647".
const char* kindDescription(ValueKind kind);

// Why a story was refused.
enum class LoadFailure { NONE, CANNOT_OPEN, CANNOT_READ, TOO_LARGE, INVALID };

// A refused story, as data: what went wrong and where. message() gives the game's one line.
struct LoadError {
  LoadFailure failure = LoadFailure::NONE;
  std::string file;    // how messages name the file, e.g. "Display.txt"
  std::string reason;  // CANNOT_OPEN, CANNOT_READ: the system's reason
  // INVALID: the line, and the value expected there (or the exit that leads off the map).
  int line = 0;
  ValueKind expected = ValueKind::TEXT;
  bool exitOffMap = false;
  std::string what;  // the value's name: a record field, "introduction line 1", "ending line 2"
  int roomX = -1;    // the room whose record holds the value; -1 outside the records
  int roomY = -1;
  int field = -1;         // the record field (Room::Field) of the value; -1 outside the records
  bool atEnd = false;     // the file ended where the value should stand
  std::string found;      // otherwise the token that stood there, at most FOUND_LIMIT bytes
  bool foundCut = false;  // the token goes on beyond `found`

  static constexpr size_t FOUND_LIMIT = 40;

  // The one-line message: "FILE:LINE: what is wrong" for an INVALID story, "FILE: what is wrong"
  // otherwise; empty for NONE.
  std::string message() const;
  // What is wrong alone, as message() says it after the file's name and line.
  std::string problem() const;
};

// One value read from a story file: what it is, which record holds it and where it stands.
struct ReadValue {
  std::string what;  // a record field's name, "introduction line 1", "ending line 2"
  int roomX = -1;    // the room whose record holds the value; -1 outside the records
  int roomY = -1;
  int field = -1;  // the record field (Room::Field); -1 outside the records
  ValueKind kind = ValueKind::TEXT;
  int line = 0;      // the 1-based line on which it stands
  size_t start = 0;  // its bytes in the file, [start, end): a text without its line end, a
  size_t end = 0;    // flag or a number from its sign or first digit to its last digit

  bool operator==(const ReadValue&) const = default;
};

// The text of a story file, read line by line and value by value, as the game reads it: a line
// ends at a line feed, which is consumed and not kept, and a carriage return right before it is
// dropped; numbers skip any whitespace, line ends included, before their digits.
// Like a stream, the reader stays failed after its first failed read: every later read takes and
// stores nothing. The first failure is kept, with the line where it happened.
class StoryFile {
 public:
  // `name` is how messages refer to the file, e.g. "Display.txt".
  StoryFile(std::string name, std::string text);

  // Says that the following reads belong to the record of rooms[x][y]; (-1, -1) for none.
  void setRoom(int x, int y) {
    roomX_ = x;
    roomY_ = y;
  }

  // Reads the next line into `line`. At the end of the file, fails: `what` (e.g. "lookText",
  // "ending line 1"), the record field `field` (or -1), was expected.
  void readLine(std::string& line, std::string_view what, int field = -1);
  // Extracts a flag: whitespace, an optional sign and decimal digits whose value is 0 or 1.
  void readFlag(bool& flag, std::string_view what, int field = -1);
  // Extracts a signed 32-bit integer: whitespace, an optional sign and decimal digits. The
  // digits end at the first character that is not one, which is left in place.
  void readInt(int32_t& number, std::string_view what, int field = -1);
  // Consumes the rest of the current line, its line end included.
  void skipRestOfLine();

  // Refuses the exit flag `what`, the record field `field` of rooms[x][y] at `line`, as leading
  // off the map, unless a failure is recorded already; later reads then do nothing.
  void refuseExit(int line, int x, int y, std::string_view what, int field);

  bool failed() const { return failed_; }
  // The first failure; its `failure` is NONE while nothing failed.
  const LoadError& loadError() const { return error_; }
  // The first failure's message, "NAME:LINE: ..."; empty while nothing failed.
  std::string error() const { return error_.message(); }
  // Line numbers (from 1) at which each value read so far stood, in the order read.
  const std::vector<int>& valueLines() const { return valueLines_; }
  // Each value read so far with its record, field and place, in the order read.
  const std::vector<ReadValue>& values() const { return values_; }
  // The 1-based line at which the next read starts.
  int nextLineNumber() const { return line_; }
  const std::string& name() const { return name_; }

 private:
  void skipWhitespace();
  // Scans an optional sign and decimal digits at the read position into `value` (saturated
  // beyond the 32-bit range) and their end into `end`; false when there are no digits.
  bool scanNumber(size_t& end, int64_t& value) const;
  // Records the first failure, at `line`, of reading `what` as `expected`; the token at the read
  // position is what was found there.
  void fail(int line, ValueKind expected, std::string_view what, int field);
  // Records a value read from [start, end) at `line`.
  void record(std::string_view what, int field, ValueKind kind, int line, size_t start, size_t end);
  // The line to name for a failure at the end of the file: the last line the file has.
  int lineOfEnd() const;

  std::string name_;
  std::string text_;
  int roomX_ = -1;
  int roomY_ = -1;
  size_t pos_ = 0;
  int line_ = 1;
  bool failed_ = false;
  LoadError error_;
  std::vector<int> valueLines_;
  std::vector<ReadValue> values_;
};

}  // namespace derelict

#endif  // DERELICT_WORLD_STORY_FILE_H_

/*
 * Implements the story reader, which holds the whole text with a read position and a 1-based line
 * counter. readLine, readFlag and readInt consume one value each and, on success, append it to two
 * parallel lists, its line and its full ReadValue. The first failed read stores a LoadError with
 * the token found there, and every later read then returns at once. LoadError turns that data into
 * the game's one-line message.
 */
#include "world/story_file.h"

#include "support/chars.h"
#include "support/json.h"
#include "world/map.h"

namespace derelict {

namespace {

// The same six characters that isspace accepts in the "C" locale, without depending on the current
// locale.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// For each ValueKind, in its order: its name for tools and what a value of it must be.
struct KindText {
  const char* name;
  const char* description;
};
// Indexed by ValueKind, so the rows must stay in the order TEXT, FLAG, NUMBER.
constexpr KindText KIND_TEXTS[] = {
    {"text", "a text of one line"},
    {"flag", "a flag (0 or 1)"},
    {"number", "a whole number from -2147483648 to 2147483647"},
};

}  // namespace

const char* kindName(ValueKind kind) { return KIND_TEXTS[static_cast<int>(kind)].name; }

const char* kindDescription(ValueKind kind) {
  return KIND_TEXTS[static_cast<int>(kind)].description;
}

std::string LoadError::message() const {
  switch (failure) {
    case LoadFailure::NONE:
      return "";
    case LoadFailure::INVALID:
      return file + ":" + std::to_string(line) + ": " + problem();
    default:
      return file + ": " + problem();
  }
}

std::string LoadError::problem() const {
  switch (failure) {
    case LoadFailure::NONE:
      return "";
    case LoadFailure::CANNOT_OPEN:
      return "cannot open the story file: " + reason;
    case LoadFailure::CANNOT_READ:
      return "cannot read the story file: " + reason;
    case LoadFailure::TOO_LARGE:
      // The size stated here must match STORY_SIZE_LIMIT.
      return "the story file is larger than 16 MiB; a story is a few KiB";
    case LoadFailure::INVALID:
      break;
  }
  std::string subject = what;
  if (roomX >= 0) subject += " of " + roomName(roomX, roomY);
  if (exitOffMap) return subject + " leads off the map";
  const std::string quoted =
      atEnd ? "the end of the file" : quoteBytes(found, "\\x") + (foundCut ? "..." : "");
  // readLine fails only at the end of the file, so a text failure reads like "expected the
  // lookText of ..., found the end of the file".
  if (expected == ValueKind::TEXT) return "expected the " + subject + ", found " + quoted;
  return std::string("expected ") + kindDescription(expected) + " for " + subject + ", found " +
         quoted;
}

StoryFile::StoryFile(std::string name, std::string text)
    : name_(std::move(name)), text_(std::move(text)) {}

void StoryFile::fail(int line, ValueKind expected, std::string_view what, int field) {
  // Only the first failure is kept; later calls leave error_ as it is.
  if (failed_) return;
  failed_ = true;
  error_.failure = LoadFailure::INVALID;
  error_.file = name_;
  error_.line = line;
  error_.expected = expected;
  error_.what = what;
  error_.roomX = roomX_;
  error_.roomY = roomY_;
  error_.field = field;
  // The number readers skip whitespace before failing, so pos_ then stands on the offending token
  // or at the end.
  error_.atEnd = pos_ >= text_.size();
  size_t end = pos_;
  while (end < text_.size() && !isSpace(text_[end]) && end - pos_ < LoadError::FOUND_LIMIT) ++end;
  error_.found = text_.substr(pos_, end - pos_);
  error_.foundCut = end < text_.size() && !isSpace(text_[end]);
}

void StoryFile::refuseExit(int line, int x, int y, std::string_view what, int field) {
  if (failed_) return;
  // fail fills the fields from the read position, which by now is the end of the text, and from
  // the current room (-1, -1); the assignments below overwrite those with the exit's room and an
  // empty token.
  fail(line, ValueKind::FLAG, what, field);
  error_.exitOffMap = true;
  error_.roomX = x;
  error_.roomY = y;
  error_.atEnd = false;
  error_.found.clear();
  error_.foundCut = false;
}

void StoryFile::record(std::string_view what, int field, ValueKind kind, int line, size_t start,
                       size_t end) {
  valueLines_.push_back(line);
  values_.push_back({std::string(what), roomX_, roomY_, field, kind, line, start, end});
}

int StoryFile::lineOfEnd() const {
  if (!text_.empty() && text_.back() == '\n' && line_ > 1) return line_ - 1;
  return line_;
}

void StoryFile::readLine(std::string& line, std::string_view what, int field) {
  if (failed_) return;
  if (pos_ >= text_.size()) {
    fail(lineOfEnd(), ValueKind::TEXT, what, field);
    return;
  }
  size_t end = text_.find('\n', pos_);
  const bool hasLineFeed = end != std::string::npos;
  if (!hasLineFeed) end = text_.size();
  size_t stop = end;
  // A carriage return is dropped only directly before a line feed; a last line without a line feed
  // keeps its carriage return.
  if (hasLineFeed && stop > pos_ && text_[stop - 1] == '\r') --stop;
  line.assign(text_, pos_, stop - pos_);
  record(what, field, ValueKind::TEXT, line_, pos_, stop);
  // On a last line without a line feed the position goes to the end and line_ stays where it is.
  pos_ = hasLineFeed ? end + 1 : end;
  if (hasLineFeed) ++line_;
}

void StoryFile::skipRestOfLine() {
  if (failed_) return;
  size_t end = text_.find('\n', pos_);
  if (end == std::string::npos) {
    pos_ = text_.size();
  } else {
    pos_ = end + 1;
    ++line_;
  }
}

void StoryFile::skipWhitespace() {
  while (pos_ < text_.size() && isSpace(text_[pos_])) {
    // Line feeds skipped here still count, so a number on a later line reports its own line.
    if (text_[pos_] == '\n') ++line_;
    ++pos_;
  }
}

bool StoryFile::scanNumber(size_t& end, int64_t& value) const {
  size_t p = pos_;
  bool negative = false;
  if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) {
    negative = text_[p] == '-';
    ++p;
  }
  const size_t digitsStart = p;
  // The magnitude saturates just past the 32-bit range, so any run of digits is safe to read.
  int64_t magnitude = 0;
  while (p < text_.size() && isDigit(text_[p])) {
    // Once the magnitude passes 2^32, further digits are not added; it stays above INT32_MAX, so
    // the range check rejects it, and at most 10 * 2^32 + 9 fits easily in 64 bits.
    if (magnitude <= INT64_C(0x100000000)) magnitude = magnitude * 10 + (text_[p] - '0');
    ++p;
  }
  end = p;
  // A lone sign has no digits and returns false; "-2147483648" gives magnitude 2147483648, negated
  // to INT32_MIN, which is accepted.
  value = negative ? -magnitude : magnitude;
  return p != digitsStart;
}

void StoryFile::readInt(int32_t& number, std::string_view what, int field) {
  if (failed_) return;
  skipWhitespace();
  // At the end of the text, the failure names the last line the file has, through lineOfEnd.
  const int line = pos_ < text_.size() ? line_ : lineOfEnd();
  size_t end = 0;
  int64_t value = 0;
  if (!scanNumber(end, value) || value < INT32_MIN || value > INT32_MAX) {
    fail(line, ValueKind::NUMBER, what, field);
    return;
  }
  // The recorded span starts at the sign, if there is one.
  record(what, field, ValueKind::NUMBER, line, pos_, end);
  pos_ = end;
  number = static_cast<int32_t>(value);
}

void StoryFile::readFlag(bool& flag, std::string_view what, int field) {
  if (failed_) return;
  skipWhitespace();
  const int line = pos_ < text_.size() ? line_ : lineOfEnd();
  size_t end = 0;
  int64_t value = 0;
  // "+1", "01" and "-0" are accepted as flags because only the value is checked; "-1" and "2"
  // fail.
  if (!scanNumber(end, value) || (value != 0 && value != 1)) {
    fail(line, ValueKind::FLAG, what, field);
    return;
  }
  record(what, field, ValueKind::FLAG, line, pos_, end);
  pos_ = end;
  flag = value == 1;
}

}  // namespace derelict

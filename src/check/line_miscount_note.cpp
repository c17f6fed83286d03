#include <string>

#include "check/report.h"
#include "support/chars.h"

namespace derelict {

namespace {

bool looksLikeNumbers(const std::string& line) {
  bool digit = false;
  for (char c : line) {
    if (isDigit(c)) {
      digit = true;
    } else if (c != ' ' && c != '\t' && c != '\r' && c != '+' && c != '-') {
      return false;
    }
  }
  return digit;
}

}  // namespace

std::string lineMiscountNote(const std::string& text, const LoadError& error) {
  const MiscountNote note = lineMiscount(text, error);
  if (note.line == 0) return "";
  return error.file + ":" + std::to_string(note.line) + ": note: " + note.message;
}

MiscountNote lineMiscount(const std::string& text, const LoadError& error) {
  const bool valueError = error.failure == LoadFailure::INVALID && !error.exitOffMap &&
                          error.expected != ValueKind::TEXT;
  if (!valueError || error.roomX < 0) return {};
  Story story;
  LoadError ignored;
  parseStory(error.file, text, story, ignored);
  // The records read whole come first in file order; the one that failed follows them.
  constexpr int LAST_FIELD = Room::FIELD_COUNT - 1;
  int start = story.introductionLines[1] + 1;
  for (int r = 0; r < ROOM_COUNT; ++r) {
    const int x = roomX(r);
    const int y = roomY(r);
    const Room& read = story.rooms[x][y];
    const int* lines = story.roomLines[x][y].field;
    const bool whole = lines[LAST_FIELD] != 0;
    // The texts this record holds: all of them when it was read whole, else those before the
    // value that failed.
    bool numbersAsText = false;
    for (int f = 0; f < Room::FIELD_COUNT; ++f) {
      const bool held = whole || f < error.field;
      if (FIELDS[f].kind == ValueKind::TEXT && held && looksLikeNumbers(read.*FIELDS[f].text)) {
        numbersAsText = true;
      }
    }
    if (numbersAsText || !whole) {
      // A failed read of a number in a record without numbers read as text is only a shift when
      // what stood there was not a number either.
      const char first = error.atEnd || error.found.empty() ? '0' : error.found[0];
      const bool textForNumber = !isDigit(first) && first != '-' && first != '+';
      if (!numbersAsText && !textForNumber) return {};
      return {start, x, y, roomName(x, y) + " starts here; a line above may be missing or extra"};
    }
    start = lines[LAST_FIELD] + 1;
  }
  return {};
}

}  // namespace derelict

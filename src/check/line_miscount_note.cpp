#include <string>

#include "check/report.h"

namespace derelict {

namespace {

bool looksLikeNumbers(const std::string& line) {
  bool digit = false;
  for (char c : line) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != ' ' && c != '\t' && c != '\r' && c != '+' && c != '-') {
      return false;
    }
  }
  return digit;
}

}  // namespace

std::string lineMiscountNote(const std::string& text, const LoadError& error) {
  const bool valueError = error.failure == LoadFailure::INVALID && !error.exitOffMap &&
                          error.expected != ValueKind::TEXT;
  if (!valueError || error.roomX < 0) return "";
  Story story;
  LoadError ignored;
  parseStory(error.file, text, story, ignored);
  // The records read whole come first in file order; the one that failed follows them.
  int start = story.introductionLines[1] + 1;
  for (int r = 0; r < MAP_WIDTH * MAP_HEIGHT; ++r) {
    const int x = r / MAP_HEIGHT;
    const int y = r % MAP_HEIGHT;
    const Room& read = story.rooms[x][y];
    const bool whole = story.roomLines[x][y].field[Room::COMM_TEXT] != 0;
    const bool numbersAsText = looksLikeNumbers(read.description) ||
                               looksLikeNumbers(read.lookText) ||
                               (whole && looksLikeNumbers(read.commText));
    if (numbersAsText || !whole) {
      // A failed read of a number in a record without numbers read as text is only a shift when
      // what stood there was not a number either.
      const char first = error.atEnd || error.found.empty() ? '0' : error.found[0];
      const bool textForNumber = !(first >= '0' && first <= '9') && first != '-' && first != '+';
      if (!numbersAsText && !textForNumber) return "";
      return error.file + ":" + std::to_string(start) + ": note: " + roomName(x, y) +
             " starts here; a line above may be missing or extra";
    }
    start = story.roomLines[x][y].field[Room::COMM_TEXT] + 1;
  }
  return "";
}

}  // namespace derelict

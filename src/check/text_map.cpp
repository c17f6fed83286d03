/*
 * Draws a story's rooms as a text map: one box per room holding its coordinates and marks, its
 * alien and its items as viewOf gives them. Passages east appear as arrows in the gap beside a
 * box, with their key marks on the line below the arrow; passages south appear as marks on the
 * line under the box. Everything is written into a canvas of lines through put. Trailing spaces
 * are then trimmed and the legend appended, with the "?" line only when some room carries that
 * mark.
 */
#include <string>
#include <vector>

#include "check/report.h"
#include "check/room_view.h"

namespace derelict {

namespace {

constexpr int CELL = 12;  // a room's box, borders included
constexpr int GAP = 4;    // between two boxes side by side
constexpr int ROW = 6;    // lines per map row: border, three lines, border, passages south

// Widens the row with spaces when the text would run past its end, then overwrites in place:
// writing "xy" at column 5 of "abc" gives "abc  xy".
void put(std::vector<std::string>& canvas, int line, int column, const std::string& text) {
  std::string& row = canvas[static_cast<size_t>(line)];
  if (row.size() < static_cast<size_t>(column) + text.size()) {
    row.resize(static_cast<size_t>(column) + text.size(), ' ');
  }
  row.replace(static_cast<size_t>(column), text.size(), text);
}

const char* const LEGEND =
    "S start room   F final room   U no game reaches this room\n"
    "A12 an alien of strength 12   T5 an alien of strength 5 that cannot be shot\n"
    "K key   M medpac   R rifle closet   C CommStation\n"
    "<--> ^v a passage both ways   ---> <--- ^ v one way only\n"
    ">2 <2 ^2 v2 the key level that way needs, where above 1 (* for 10 or more)\n";

const char* const UNDECIDED_LEGEND =
    "? the search stopped before it knew whether a game reaches it\n";

}  // namespace

std::string storyMap(const Story& story, const SearchResult& search) {
  // Each map row takes ROW lines, but the last row has no passages south, so its sixth line is
  // left off.
  std::vector<std::string> canvas(MAP_HEIGHT * ROW - 1);
  bool undecided = false;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    const int left = x * (CELL + GAP);
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const int top = y * ROW;
      const RoomView view = viewOf(story, search, x, y);
      undecided = undecided || view.marks.find('?') != std::string::npos;
      std::string border(CELL, '-');
      border.front() = border.back() = '+';
      put(canvas, top, left, border);
      put(canvas, top + 4, left, border);
      std::string name = std::string("[") + std::to_string(x) + "][" + std::to_string(y) + "]";
      if (!view.marks.empty()) name += " " + view.marks;
      const std::string lines[] = {name, view.alien, view.items};
      for (int i = 0; i < 3; ++i) {
        std::string inner = lines[i];
        // Pads or cuts each inner line to the ten columns between the borders, so a longer name or
        // item list is truncated.
        inner.resize(CELL - 2, ' ');
        put(canvas, top + 1 + i, left, "|" + inner + "|");
      }
      if (x + 1 < MAP_WIDTH) {
        const Passage p = passageFrom(story, x, y, Direction::EAST);
        // Each four-character arrow exactly fills the GAP between this box and the next; a passage
        // closed both ways leaves the gap blank.
        const char* arrow = p.forward && p.back ? "<-->"
                            : p.forward         ? "--->"
                            : p.back            ? "<---"
                                                : "";
        put(canvas, top + 1, left + CELL, arrow);
        std::string keys;
        if (p.forward && !keyMark(p.forwardKey).empty())
          keys += std::string(">") + keyMark(p.forwardKey);
        if (p.back && !keyMark(p.backKey).empty()) keys += std::string("<") + keyMark(p.backKey);
        put(canvas, top + 2, left + CELL, keys);
      }
      if (y + 1 < MAP_HEIGHT) {
        const Passage p = passageFrom(story, x, y, Direction::SOUTH);
        std::string way;
        if (p.back) way += std::string("^") + keyMark(p.backKey);
        if (p.forward) way += std::string("v") + keyMark(p.forwardKey);
        put(canvas, top + 5, left + CELL / 2 - 1, way);
      }
    }
  }
  std::string text;
  // Strips the spaces that put padded with, so no line ends in blanks.
  for (std::string& line : canvas) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + '\n';
  }
  text += '\n';
  text += LEGEND;
  if (undecided) text += UNDECIDED_LEGEND;
  return text;
}

}  // namespace derelict

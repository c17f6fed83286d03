/*
 * Renders a parsed story and a search result as reports: a text map on a canvas of character
 * lines, an SVG map, a listing of every record field with its source line, and JSON, plus a note
 * for parse errors that may come from shifted lines. Both maps get each room's marks and contents
 * from viewOf, which combines the room with the relaxed and full search results. The FIELDS table,
 * indexed like Room::Field, drives the listing and the JSON through member pointers. shiftNote
 * parses the text again and walks the records in file order to find where the failed read fell.
 */
#include "check/report.h"

#include <cstdio>
#include <vector>

#include "game/player.h"

namespace derelict {

namespace {

std::string roomName(int x, int y) {
  return "room [" + std::to_string(x) + "][" + std::to_string(y) + "]";
}

// The values of a record, in the order of Room::Field; exactly one member pointer is set.
struct FieldInfo {
  const char* name;
  std::string Room::*text;
  bool Room::*flag;
  int32_t Room::*number;
};

// Entries must follow Room::Field exactly: storyRooms and storyJson pair FIELDS[f] with
// roomLines[x][y].field[f], so a reordered entry would print a value or name against another
// field's line number.
const FieldInfo FIELDS[Room::FIELD_COUNT] = {
    {"description", &Room::description, nullptr, nullptr},
    {"lookText", &Room::lookText, nullptr, nullptr},
    {"searched", nullptr, &Room::searched, nullptr},
    {"hasAlien", nullptr, &Room::hasAlien, nullptr},
    {"hasCommStation", nullptr, &Room::hasCommStation, nullptr},
    {"hasMedpac", nullptr, &Room::hasMedpac, nullptr},
    {"hasRifle", nullptr, &Room::hasRifle, nullptr},
    {"hasKey", nullptr, &Room::hasKey, nullptr},
    {"exitNorth", nullptr, &Room::exitNorth, nullptr},
    {"exitSouth", nullptr, &Room::exitSouth, nullptr},
    {"exitEast", nullptr, &Room::exitEast, nullptr},
    {"exitWest", nullptr, &Room::exitWest, nullptr},
    {"alienHealth", nullptr, nullptr, &Room::alienHealth},
    {"keyNorth", nullptr, nullptr, &Room::keyNorth},
    {"keySouth", nullptr, nullptr, &Room::keySouth},
    {"keyEast", nullptr, nullptr, &Room::keyEast},
    {"keyWest", nullptr, nullptr, &Room::keyWest},
    {"commText", &Room::commText, nullptr, nullptr},
};

// How a room shows on the maps: what it holds, and whether some game reaches it.
struct RoomView {
  std::string marks;    // S start, F final, U unreachable, ? undecided
  std::string alien;    // "A12" an alien to shoot, "T5" one that cannot be shot, or empty
  std::string items;    // K M R C
  std::string summary;  // the same in words, for the SVG title
};

RoomView viewOf(const Story& story, const SearchResult& search, int x, int y) {
  const Room& room = story.rooms[x][y];
  RoomView view;
  view.summary = roomName(x, y);
  if (x == START_X && y == START_Y) {
    view.marks += "S";
    view.summary += ", the start room";
  }
  if (x == FINAL_X && y == FINAL_Y) {
    view.marks += "F";
    view.summary += ", the final room";
  }
  // U when the relaxed reach already excludes the room, or when the search finished without
  // reaching it; ? only when the relaxed reach allows it but an incomplete search has not reached
  // it. Example: relaxedReached true, incomplete true, roomReached false gives "?".
  if (!search.relaxedReached[x][y] || (!search.incomplete && !search.roomReached[x][y])) {
    view.marks += "U";
    view.summary += ", which no game reaches";
  } else if (!search.roomReached[x][y]) {
    view.marks += "?";
    view.summary += ", which the search could not decide";
  }
  // An alien shows only while its health is above zero; A or T follows hasAlien. The box text is
  // capped at "9999+" so "A9999+" stays within the 10 inner columns, while the summary keeps the
  // full number.
  if (room.alienHealth > 0) {
    const std::string strength =
        room.alienHealth > 9999 ? std::string("9999+") : std::to_string(room.alienHealth);
    view.alien = (room.hasAlien ? "A" : "T") + strength;
    view.summary += room.hasAlien ? ": an alien of strength " + std::to_string(room.alienHealth)
                                  : ": an alien of strength " + std::to_string(room.alienHealth) +
                                        " that cannot be shot";
  }
  const std::pair<bool, const char*> items[] = {
      {room.hasKey, "K"}, {room.hasMedpac, "M"}, {room.hasRifle, "R"}, {room.hasCommStation, "C"}};
  const char* words[] = {"a key", "a medpac", "a rifle closet", "a CommStation"};
  for (int i = 0; i < 4; ++i) {
    if (!items[i].first) continue;
    if (!view.items.empty()) view.items += ' ';
    view.items += items[i].second;
    // roomName and the start and final phrases hold no ':', so a colon means an alien or an item
    // is already listed. Example: no alien, a key and a medpac give "room [1][2]: a key, a
    // medpac"; nothing at all gives ": nothing".
    view.summary += view.summary.find(':') == std::string::npos ? ": " : ", ";
    view.summary += words[i];
  }
  if (view.summary.find(':') == std::string::npos) view.summary += ": nothing";
  return view;
}

// The key level shown for one way of a passage: empty up to 1, a digit, or * from 10.
std::string keyMark(int32_t key) {
  // Example: 0 or 1 gives "", 3 gives "3", 12 gives "*"; a mark is therefore never more than one
  // character.
  if (key <= 1) return "";
  return key >= 10 ? "*" : std::to_string(key);
}

// The two ways of the passage from a room to its neighbour east (or south).
struct Passage {
  bool forward;  // east (south) can be walked from the first room
  bool back;     // west (north) from the second
  int32_t forwardKey;
  int32_t backKey;
};

Passage eastOf(const Story& story, int x, int y) {
  const Room& a = story.rooms[x][y];
  const Room& b = story.rooms[x + 1][y];
  return {a.exitEast, b.exitWest, a.keyEast, b.keyWest};
}

Passage southOf(const Story& story, int x, int y) {
  const Room& a = story.rooms[x][y];
  const Room& b = story.rooms[x][y + 1];
  return {a.exitSouth, b.exitNorth, a.keySouth, b.keyNorth};
}

constexpr int CELL = 12;  // a room's box, borders included
constexpr int GAP = 4;    // between two boxes side by side
constexpr int ROW = 6;    // lines per map row: border, three lines, border, passages south

// Pads the line with spaces up to the column before overwriting, so text may land past the line's
// end; a later put at the same place overwrites an earlier one.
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

// Escapes a text for XML: the story's bytes as the characters with the same codes.
std::string xmlText(const std::string& text) {
  std::string out;
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c < 0x20 || c >= 0x7f) {
      out += "&#" + std::to_string(c == 0 ? 0xfffd : c) + ';';
    } else {
      out += ch;
    }
  }
  return out;
}

// The text as a JSON string: each byte the character with the same code.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out + '"';
}

// True only when the line holds at least one digit and nothing but digits, blanks, carriage
// returns and signs: "-3 12" is true, while "" or "  " is false.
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

std::string storyMap(const Story& story, const SearchResult& search) {
  // Each map row takes ROW lines, the last of them for passages south; the bottom row has none,
  // hence one line fewer.
  std::vector<std::string> canvas(MAP_HEIGHT * ROW - 1);
  bool undecided = false;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    // Columns step by CELL + GAP = 16, so a room at x = 2 starts at column 32, and the gap between
    // two boxes has exactly four columns.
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
        inner.resize(CELL - 2, ' ');
        put(canvas, top + 1 + i, left, "|" + inner + "|");
      }
      if (x + 1 < MAP_WIDTH) {
        const Passage p = eastOf(story, x, y);
        const char* arrow = p.forward && p.back ? "<-->"
                            : p.forward         ? "--->"
                            : p.back            ? "<---"
                                                : "";
        // The arrow goes on the box's first inner line and the key levels on the second, both in
        // the four-column gap; ">2<3" is the widest key text and still fits the gap.
        put(canvas, top + 1, left + CELL, arrow);
        std::string keys;
        if (p.forward && !keyMark(p.forwardKey).empty())
          keys += std::string(">") + keyMark(p.forwardKey);
        if (p.back && !keyMark(p.backKey).empty()) keys += std::string("<") + keyMark(p.backKey);
        put(canvas, top + 2, left + CELL, keys);
      }
      if (y + 1 < MAP_HEIGHT) {
        const Passage p = southOf(story, x, y);
        std::string way;
        if (p.back) way += std::string("^") + keyMark(p.backKey);
        if (p.forward) way += std::string("v") + keyMark(p.forwardKey);
        // Column 5 of the box places the mark under its middle; "^3v2" takes four columns at most.
        put(canvas, top + 5, left + CELL / 2 - 1, way);
      }
    }
  }
  std::string text;
  for (std::string& line : canvas) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + '\n';
  }
  text += '\n';
  text += LEGEND;
  if (undecided) text += UNDECIDED_LEGEND;
  return text;
}

std::string storySvg(const Story& story, const SearchResult& search) {
  constexpr int BOX = 120;
  constexpr int SPACE = 60;
  constexpr int STEP = BOX + SPACE;
  constexpr int MARGIN = 40;
  // With STEP = 180, four rooms across give 2*40 + 4*180 - 60 = 740 pixels; the last room has no
  // space after it.
  const int width = 2 * MARGIN + MAP_WIDTH * STEP - SPACE;
  const int height = 2 * MARGIN + MAP_HEIGHT * STEP - SPACE;
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
      "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
      std::to_string(height) +
      "\" font-family=\"sans-serif\" font-size=\"14\" role=\"img\">\n"
      "<title>Map of the story: north at the top</title>\n"
      "<defs><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" markerWidth=\"12\" "
      "markerHeight=\"12\" markerUnits=\"userSpaceOnUse\" orient=\"auto-start-reverse\"><path "
      "d=\"M0,0 L10,5 L0,10 z\" "
      "fill=\"black\"/></marker></defs>\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  auto number = [](int n) { return std::to_string(n); };
  // A passage from rooms[x][y] east (or south): a line between the two boxes with an arrowhead
  // at each end that can be reached, and a padlock with its level at the start of each way that
  // needs a key above 1.
  auto passage = [&](int x, int y, bool east) {
    const Passage p = east ? eastOf(story, x, y) : southOf(story, x, y);
    if (!p.forward && !p.back) return;
    const int left = MARGIN + x * STEP;
    const int top = MARGIN + y * STEP;
    // An east passage runs from the first box's right edge to the second box's left edge at
    // mid-height; a south passage runs from the bottom edge to the next top edge at mid-width.
    const int x1 = east ? left + BOX : left + BOX / 2;
    const int y1 = east ? top + BOX / 2 : top + BOX;
    const int x2 = east ? left + STEP : x1;
    const int y2 = east ? y1 : top + STEP;
    const std::pair<const char*, int32_t> ways[] = {
        {p.forward ? (east ? "east" : "south") : nullptr, p.forwardKey},
        {p.back ? (east ? "west" : "north") : nullptr, p.backKey}};
    std::string title = "passage between " + roomName(x, y) + " and " +
                        roomName(east ? x + 1 : x, east ? y : y + 1) + ":";
    for (const auto& [word, key] : ways) {
      if (word == nullptr) continue;
      title += (title.back() == ':' ? " " : ", ") + std::string(word);
      if (key > 1) title += " (key level " + std::to_string(key) + ")";
    }
    if (!(p.forward && p.back)) title += " only";
    svg += "<g><title>" + title + "</title><line x1=\"" + number(x1) + "\" y1=\"" + number(y1) +
           "\" x2=\"" + number(x2) + "\" y2=\"" + number(y2) +
           "\" stroke=\"black\" stroke-width=\"3\"" +
           (p.forward ? " marker-end=\"url(#arrow)\"" : "") +
           (p.back ? " marker-start=\"url(#arrow)\"" : "") + "/>";
    for (int i = 0; i < 2; ++i) {
      if (ways[i].first == nullptr || ways[i].second <= 1) continue;
      // Padlock i = 0, for the forward way, sits near the line's start at the first room; i = 1,
      // for the back way, sits near its end at the second room. For east passages, forward goes
      // above the line and back goes below.
      const int cx = east ? (i == 0 ? x1 + 4 : x2 - 22) : (i == 0 ? x1 + 8 : x1 - 26);
      const int cy = east ? (i == 0 ? y1 - 26 : y1 + 12) : (i == 0 ? y1 + 10 : y2 - 22);
      svg += "<rect x=\"" + number(cx) + "\" y=\"" + number(cy) +
             "\" width=\"18\" height=\"14\" fill=\"white\" stroke=\"black\"/>"
             "<path d=\"M" +
             number(cx + 4) + "," + number(cy) +
             " v-4 a5,5 0 0 1 10,0 v4\" "
             "fill=\"none\" stroke=\"black\"/><text x=\"" +
             number(cx + 9) + "\" y=\"" + number(cy + 12) +
             "\" text-anchor=\"middle\" font-size=\"11\">" + std::to_string(ways[i].second) +
             "</text>";
    }
    svg += "</g>\n";
  };
  // All passages are appended before any box, so each box is painted over the passage lines.
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      if (x + 1 < MAP_WIDTH) passage(x, y, true);
      if (y + 1 < MAP_HEIGHT) passage(x, y, false);
    }
  }
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const RoomView view = viewOf(story, search, x, y);
      const int left = MARGIN + x * STEP;
      const int top = MARGIN + y * STEP;
      // Only U dashes a border; a room marked ? keeps a solid one.
      const bool unreachable = view.marks.find('U') != std::string::npos;
      const bool special = view.marks.find_first_of("SF") != std::string::npos;
      svg += "<g><title>" + xmlText(view.summary) + "</title><rect x=\"" + number(left) +
             "\" y=\"" + number(top) + "\" width=\"" + number(BOX) + "\" height=\"" + number(BOX) +
             "\" fill=\"white\" stroke=\"black\" stroke-width=\"" + (special ? "4" : "1.5") + "\"" +
             (unreachable ? " stroke-dasharray=\"6 4\"" : "") + "/>";
      const std::string lines[] = {
          std::string("[") + number(x) + "][" + number(y) + "]" +
              (view.marks.empty() ? std::string() : std::string(" ") + view.marks),
          view.alien, view.items};
      for (int i = 0; i < 3; ++i) {
        if (lines[i].empty()) continue;
        svg += "<text x=\"" + number(left + 10) + "\" y=\"" + number(top + 28 + 30 * i) + "\"" +
               (i == 0 ? " font-weight=\"bold\"" : "") + ">" + xmlText(lines[i]) + "</text>";
      }
      svg += "</g>\n";
    }
  }
  svg += "<text x=\"" + number(MARGIN) + "\" y=\"" + number(height - 12) +
         "\" font-size=\"12\">S start, F final, U unreachable (dashed), A alien, T alien that "
         "cannot be shot, K key, M medpac, R rifle, C CommStation; padlock: key level</text>\n";
  svg += "</svg>\n";
  return svg;
}

std::string storyRooms(const Story& story) {
  std::string text;
  auto lineOf = [](int line) {
    char buffer[16];
    // Each listing line starts with its source line number, right-aligned in five columns.
    std::snprintf(buffer, sizeof buffer, "%5d  ", line);
    return std::string(buffer);
  };
  for (int i = 0; i < 2; ++i) {
    text += lineOf(story.introductionLines[i]) + "introduction line " + std::to_string(i + 1) +
            ": " + story.introduction[i] + '\n';
  }
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const Room& room = story.rooms[x][y];
      text += std::string("\n") + roomName(x, y) + ", record " +
              std::to_string(x * MAP_HEIGHT + y + 1) + '\n';
      for (int f = 0; f < Room::FIELD_COUNT; ++f) {
        const FieldInfo& field = FIELDS[f];
        std::string value = field.text != nullptr   ? room.*field.text
                            : field.flag != nullptr ? std::to_string(room.*field.flag ? 1 : 0)
                                                    : std::to_string(room.*field.number);
        std::string name = field.name;
        name.resize(16, ' ');
        text += lineOf(story.roomLines[x][y].field[f]) + name + value + '\n';
      }
    }
  }
  text += '\n';
  for (int i = 0; i < 2; ++i) {
    text += lineOf(story.endingLines[i]) + "ending line " + std::to_string(i + 1) + ": " +
            story.endings[i] + '\n';
  }
  return text;
}

std::string storyJson(const Story& story) {
  std::string json = "{\n  \"introduction\": [" + jsonString(story.introduction[0]) + ", " +
                     jsonString(story.introduction[1]) + "],\n  \"endings\": [" +
                     jsonString(story.endings[0]) + ", " + jsonString(story.endings[1]) +
                     "],\n  \"rooms\": [\n";
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const Room& room = story.rooms[x][y];
      json += "    {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y);
      for (const FieldInfo& field : FIELDS) {
        json += std::string(", \"") + field.name + "\": ";
        if (field.text != nullptr) {
          json += jsonString(room.*field.text);
        } else if (field.flag != nullptr) {
          json += room.*field.flag ? "true" : "false";
        } else {
          json += std::to_string(room.*field.number);
        }
      }
      json += ", \"lines\": {";
      for (int f = 0; f < Room::FIELD_COUNT; ++f) {
        json += std::string(f == 0 ? "" : ", ") + "\"" + FIELDS[f].name +
                "\": " + std::to_string(story.roomLines[x][y].field[f]);
      }
      const bool last = x == MAP_WIDTH - 1 && y == MAP_HEIGHT - 1;
      // The last room gets no comma after it, because JSON forbids a trailing comma in an array.
      json += last ? "}}\n" : "}},\n";
    }
  }
  json += "  ]\n}\n";
  return json;
}

std::string shiftNote(const std::string& name, const std::string& text, const std::string& error) {
  // Only errors about a flag or a whole number that name a room can come from lines shifted into
  // the wrong fields; every other error gets an empty note.
  const bool valueError = error.find(": expected a flag (0 or 1) for ") != std::string::npos ||
                          error.find(": expected a whole number from ") != std::string::npos;
  if (!valueError || error.find(" of room [") == std::string::npos) return "";
  Story story;
  std::string ignored;
  // Errors of this second parse are discarded; only the values and line numbers it recorded before
  // stopping are used.
  parseStory(name, text, story, ignored);
  // The records read whole come first in file order; the one that failed follows them.
  int start = story.introductionLines[1] + 1;
  for (int r = 0; r < MAP_WIDTH * MAP_HEIGHT; ++r) {
    const int x = r / MAP_HEIGHT;
    const int y = r % MAP_HEIGHT;
    const Room& read = story.rooms[x][y];
    // A record counts as read whole when its last field, commText, got a line number.
    const bool whole = story.roomLines[x][y].field[Room::COMM_TEXT] != 0;
    const bool numbersAsText = looksLikeNumbers(read.description) ||
                               looksLikeNumbers(read.lookText) ||
                               (whole && looksLikeNumbers(read.commText));
    // The walk stops at the first record whose text fields look like numbers, which suggests lines
    // moved down into text fields, or at the first record not read whole.
    if (numbersAsText || !whole) {
      // A failed read of a number in a record without numbers read as text is only a shift when
      // what stood there was not a number either.
      const size_t found = error.rfind(", found \"");
      // ", found \"" is nine characters long, so found + 9 is the first character of the value
      // that was read; without a quoted value, first is '0' and counts as a number.
      const bool quoted = found != std::string::npos && found + 9 < error.size();
      const char first = quoted ? error[found + 9] : '0';
      const bool textForNumber = !(first >= '0' && first <= '9') && first != '-' && first != '+';
      // Example: an error ending `found "Dark corridor"` gives first = 'D', which is text where a
      // number was expected, so the note is given. A value such as "7x" starts like a number and,
      // with no numbers read as text, gives no note.
      if (!numbersAsText && !textForNumber) return "";
      return name + ":" + std::to_string(start) + ": note: " + roomName(x, y) +
             " starts here; a line above may be missing or extra";
    }
    start = story.roomLines[x][y].field[Room::COMM_TEXT] + 1;
  }
  return "";
}

}  // namespace derelict

/*
 * Draws a story's map as an SVG image, a grid of room boxes joined by passage lines, each group
 * with a title shown on hover. storySvg first draws the passages between neighbouring rooms, so
 * the boxes drawn after them cover the line ends. It then draws one box per room, whose marks,
 * alien and items come from viewOf with the search's findings, and closes with a legend. Room
 * summaries and room lines pass through xmlText before they enter the markup.
 */
#include <string>
#include <utility>

#include "check/report.h"
#include "check/room_view.h"

namespace derelict {

namespace {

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

}  // namespace

std::string storySvg(const Story& story, const SearchResult& search) {
  constexpr int BOX = 120;
  constexpr int SPACE = 60;
  constexpr int STEP = BOX + SPACE;
  constexpr int MARGIN = 40;
  // Each room takes a STEP, less the space after the last one. For a map five rooms wide: 80 + 5 *
  // 180 - 60 = 920.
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
    const Passage p = passageFrom(story, x, y, east ? Direction::EAST : Direction::SOUTH);
    // A passage shut both ways draws nothing, not even a title.
    if (!p.forward && !p.back) return;
    const int left = MARGIN + x * STEP;
    const int top = MARGIN + y * STEP;
    // East lines run from the middle of the box's right edge to the next box's left edge. South
    // lines run from the middle of its bottom edge to the next box's top.
    const int x1 = east ? left + BOX : left + BOX / 2;
    const int y1 = east ? top + BOX / 2 : top + BOX;
    const int x2 = east ? left + STEP : x1;
    const int y2 = east ? y1 : top + STEP;
    const DirectionInfo& forward = directionInfo(east ? Direction::EAST : Direction::SOUTH);
    // ways[0] leads out of rooms[x][y] and ways[1] back into it. A null word marks a shut way,
    // which the title and padlock loops both skip.
    const std::pair<const char*, int32_t> ways[] = {
        {p.forward ? forward.word : nullptr, p.forwardKey},
        {p.back ? directionInfo(forward.opposite).word : nullptr, p.backKey}};
    std::string title = "passage between " + roomName(x, y) + " and " +
                        roomName(east ? x + 1 : x, east ? y : y + 1) + ":";
    for (const auto& [word, key] : ways) {
      if (word == nullptr) continue;
      // The first way follows the colon with a space, later ones with a comma, giving e.g.
      // "passage between A and B: east, west (key level 3)".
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
      // The forward padlock sits by rooms[x][y] and the back one by the far room. On east lines
      // one sits above and one below; on south lines one sits right and one left, so the two never
      // overlap.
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
  // Only east and south passages are drawn, so each pair of neighbours is drawn once. The last
  // column and row skip the passage that would leave the map.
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
      // The marks use the legend's letters: U gives a dashed outline, S or F a thick one.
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
      // An empty line is skipped but keeps its 30-pixel slot, so the alien and items lines sit at
      // the same height in every box.
      for (int i = 0; i < 3; ++i) {
        if (lines[i].empty()) continue;
        svg += "<text x=\"" + number(left + 10) + "\" y=\"" + number(top + 28 + 30 * i) + "\"" +
               (i == 0 ? " font-weight=\"bold\"" : "") + ">" + xmlText(lines[i]) + "</text>";
      }
      svg += "</g>\n";
    }
  }
  // The legend sits in the bottom margin, below the last row of boxes.
  svg += "<text x=\"" + number(MARGIN) + "\" y=\"" + number(height - 12) +
         "\" font-size=\"12\">S start, F final, U unreachable (dashed), A alien, T alien that "
         "cannot be shot, K key, M medpac, R rifle, C CommStation; padlock: key level</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace derelict

// storycheck --svg: a group titled with what it holds for each room and passage, each passage
// drawn between the facing edges of its rooms, and each padlock at the start of its way.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "storycheck/fixtures.h"
#include "support/story_text.h"

namespace derelict {

namespace {

TEST(StorycheckSvg, DrawsEveryRoomAsAGroupTitledWithWhatItHolds) {
  const Story story = mapStory();
  const RunResult r = runCheck({"--svg"}, storyText(story));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, STATUS_CLEAN);
  EXPECT_EQ(r.out.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" ", 0), 0u);
  ASSERT_GE(r.out.size(), 7u);
  EXPECT_EQ(r.out.substr(r.out.size() - 7), "</svg>\n");
  EXPECT_EQ(occurrences(r.out, "<g>"), occurrences(r.out, "</g>"));

  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const std::string title =
          "<g><title>room [" + std::to_string(x) + "][" + std::to_string(y) + "]";
      EXPECT_EQ(occurrences(r.out, title), 1u) << title;
    }
  }
  for (const char* title : {
           "<title>room [0][0], which no game reaches: nothing</title>",
           "<title>room [2][3], the start room: nothing</title>",
           "<title>room [4][1], the final room: nothing</title>",
           "<title>room [3][0]: a medpac, a rifle closet, a CommStation</title>",
           "<title>room [0][3]: an alien of strength 5 that cannot be shot</title>",
           "<title>room [4][2]: an alien of strength 4</title>",
           "<title>room [3][3]: a key</title>",
       }) {
    EXPECT_EQ(occurrences(r.out, title), 1u) << title;
  }
  // One line a passage, an arrowhead at each end that can be reached, and a padlock for each of
  // the two ways that need a key above 1 (level 12 south from rooms[0][1], 2 north from [4][2]).
  size_t passages = 0;
  size_t ways = 0;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const Room& room = story.rooms[x][y];
      if (x + 1 < MAP_WIDTH) {
        passages += room.exitEast || story.rooms[x + 1][y].exitWest ? 1 : 0;
        ways += (room.exitEast ? 1 : 0) + (story.rooms[x + 1][y].exitWest ? 1 : 0);
      }
      if (y + 1 < MAP_HEIGHT) {
        passages += room.exitSouth || story.rooms[x][y + 1].exitNorth ? 1 : 0;
        ways += (room.exitSouth ? 1 : 0) + (story.rooms[x][y + 1].exitNorth ? 1 : 0);
      }
    }
  }
  EXPECT_EQ(occurrences(r.out, "<line "), passages);
  EXPECT_EQ(occurrences(r.out, "marker-end=") + occurrences(r.out, "marker-start="), ways);
  EXPECT_EQ(occurrences(r.out, " only</title>"), 1u);
  for (const char* title : {
           "<title>passage between room [1][0] and room [2][0]: west only</title>",
           "<title>passage between room [0][1] and room [0][2]: south (key level 12), "
           "north</title>",
           "<title>passage between room [4][1] and room [4][2]: south, north (key level 2)</title>",
           "<title>passage between room [2][2] and room [2][3]: south, north</title>",
       }) {
    EXPECT_EQ(occurrences(r.out, title), 1u) << title;
  }
  EXPECT_EQ(occurrences(r.out, "width=\"18\" height=\"14\""), 2u);
  EXPECT_NE(r.out.find(">12</text>"), std::string::npos);
  EXPECT_NE(r.out.find(">2</text>"), std::string::npos);
  EXPECT_EQ(occurrences(r.out, "stroke-dasharray"), 1u);
}

// One element of the SVG picture: its name, its attributes and the text it holds.
struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;

  double number(const std::string& attribute) const {
    const auto found = attributes.find(attribute);
    if (found == attributes.end()) {
      ADD_FAILURE() << "<" << name << "> has no " << attribute;
      return 0;
    }
    return std::stod(found->second);
  }
  bool has(const std::string& attribute) const { return attributes.count(attribute) != 0; }
};

// A <g> of the picture: its title and the elements drawn in it, in order.
struct SvgGroup {
  std::string title;
  std::vector<SvgElement> elements;
};

// The groups of storycheck's SVG picture, read with just enough XML for it.
std::vector<SvgGroup> svgGroups(const std::string& svg) {
  static const std::regex group("<g><title>([^<]*)</title>(.*?)</g>");
  static const std::regex element(
      "<(line|rect|path|text)((?:\\s+[\\w-]+=\"[^\"]*\")*)\\s*"
      "(?:/>|>([^<]*)</\\1>)");
  static const std::regex attribute("([\\w-]+)=\"([^\"]*)\"");
  std::vector<SvgGroup> groups;
  for (auto g = std::sregex_iterator(svg.begin(), svg.end(), group); g != std::sregex_iterator();
       ++g) {
    SvgGroup read{(*g)[1], {}};
    const std::string body = (*g)[2];
    for (auto e = std::sregex_iterator(body.begin(), body.end(), element);
         e != std::sregex_iterator(); ++e) {
      SvgElement drawn{(*e)[1], {}, (*e)[3]};
      const std::string attributes = (*e)[2];
      for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
           a != std::sregex_iterator(); ++a) {
        drawn.attributes[(*a)[1]] = (*a)[2];
      }
      read.elements.push_back(drawn);
    }
    groups.push_back(read);
  }
  return groups;
}

// An open story with a padlock of its own level on each way of four passages: both ways east
// between rooms[1][1] and rooms[2][1] (3 east, 5 west) and south between rooms[3][0] and
// rooms[3][1] (4 south, 6 north), one way east from rooms[0][2] (7) and one way north into
// rooms[2][2] (8).
Story padlockStory() {
  Story story = openStory();
  story.rooms[1][1].keyEast = 3;
  story.rooms[2][1].keyWest = 5;
  story.rooms[3][0].keySouth = 4;
  story.rooms[3][1].keyNorth = 6;
  story.rooms[0][2].keyEast = 7;
  story.rooms[1][2].exitWest = false;
  story.rooms[2][2].exitSouth = false;
  story.rooms[2][3].keyNorth = 8;
  return story;
}

// Where each room and passage stands and where each padlock sits: every passage runs from the
// edge of one box to the facing edge of its neighbour, through the middle of both; a padlock
// sits in the gap beside the line, at the end where its way starts, with its shackle centred on
// top of it and its level inside it.
TEST(StorycheckSvg, PassagesJoinTheFacingEdgesAndPadlocksSitAtTheStartOfTheirWay) {
  const Story story = padlockStory();
  const RunResult r = runCheck({"--svg"}, storyText(story));
  ASSERT_EQ(r.status, STATUS_CLEAN) << r.err;
  const std::vector<SvgGroup> groups = svgGroups(r.out);

  struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    double middleX() const { return (left + right) / 2; }
    double middleY() const { return (top + bottom) / 2; }
  };
  std::map<std::pair<int, int>, Box> boxes;
  static const std::regex roomTitle("room \\[(\\d)\\]\\[(\\d)\\].*");
  static const std::regex passageTitle(
      "passage between room \\[(\\d)\\]\\[(\\d)\\] and room \\[(\\d)\\]\\[(\\d)\\]: .*");
  for (const SvgGroup& group : groups) {
    std::smatch at;
    if (!std::regex_match(group.title, at, roomTitle)) continue;
    ASSERT_FALSE(group.elements.empty()) << group.title;
    const SvgElement& rect = group.elements[0];
    ASSERT_EQ(rect.name, "rect") << group.title;
    const double x = rect.number("x");
    const double y = rect.number("y");
    boxes[{std::stoi(at[1]), std::stoi(at[2])}] = {x, y, x + rect.number("width"),
                                                   y + rect.number("height")};
  }
  ASSERT_EQ(boxes.size(), static_cast<size_t>(ROOM_COUNT));
  const auto boxAt = [&boxes](int x, int y) -> const Box& { return boxes[{x, y}]; };
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      SCOPED_TRACE("room [" + std::to_string(x) + "][" + std::to_string(y) + "]");
      const Box& box = boxAt(x, y);
      if (x + 1 < MAP_WIDTH) {
        EXPECT_GT(boxAt(x + 1, y).left, box.right);
        EXPECT_EQ(boxAt(x + 1, y).top, box.top);
      }
      if (y + 1 < MAP_HEIGHT) {
        EXPECT_GT(boxAt(x, y + 1).top, box.bottom);
        EXPECT_EQ(boxAt(x, y + 1).left, box.left);
      }
    }
  }

  // The padlocks the story asks for: the passage's first room, east or south, forward or back.
  struct Padlock {
    int x, y;
    bool east;
    bool forward;
  };
  const std::map<std::string, Padlock> expected = {
      {"3", {1, 1, true, true}},   {"5", {1, 1, true, false}}, {"4", {3, 0, false, true}},
      {"6", {3, 0, false, false}}, {"7", {0, 2, true, true}},  {"8", {2, 2, false, false}},
  };
  std::set<std::string> seen;
  size_t passages = 0;
  for (const SvgGroup& group : groups) {
    std::smatch at;
    if (!std::regex_match(group.title, at, passageTitle)) continue;
    SCOPED_TRACE(group.title);
    ++passages;
    const int x = std::stoi(at[1]);
    const int y = std::stoi(at[2]);
    const bool east = std::stoi(at[3]) == x + 1;
    ASSERT_TRUE(east ? std::stoi(at[4]) == y : std::stoi(at[3]) == x && std::stoi(at[4]) == y + 1);
    const Box& from = boxAt(x, y);
    const Box& to = boxAt(east ? x + 1 : x, east ? y : y + 1);
    ASSERT_FALSE(group.elements.empty());
    const SvgElement& line = group.elements[0];
    ASSERT_EQ(line.name, "line");
    const double x1 = line.number("x1");
    const double y1 = line.number("y1");
    const double x2 = line.number("x2");
    const double y2 = line.number("y2");
    if (east) {
      EXPECT_EQ(x1, from.right);
      EXPECT_EQ(x2, to.left);
      EXPECT_EQ(y1, from.middleY());
      EXPECT_EQ(y2, to.middleY());
    } else {
      EXPECT_EQ(x1, from.middleX());
      EXPECT_EQ(x2, to.middleX());
      EXPECT_EQ(y1, from.bottom);
      EXPECT_EQ(y2, to.top);
    }
    const bool forward = group.title.find(east ? ": east" : ": south") != std::string::npos;
    const bool back = group.title.find(east ? "west" : "north") != std::string::npos;
    EXPECT_EQ(line.has("marker-end"), forward);
    EXPECT_EQ(line.has("marker-start"), back);

    // Each padlock is a body, its shackle and its level, in that order.
    for (size_t i = 1; i < group.elements.size(); i += 3) {
      ASSERT_LE(i + 2, group.elements.size() - 1);
      const SvgElement& body = group.elements[i];
      const SvgElement& shackle = group.elements[i + 1];
      const SvgElement& level = group.elements[i + 2];
      ASSERT_EQ(body.name, "rect");
      ASSERT_EQ(shackle.name, "path");
      ASSERT_EQ(level.name, "text");
      SCOPED_TRACE("padlock " + level.text);
      ASSERT_EQ(expected.count(level.text), 1u);
      EXPECT_TRUE(seen.insert(level.text).second);
      const Padlock& want = expected.at(level.text);
      EXPECT_EQ(want.x, x);
      EXPECT_EQ(want.y, y);
      EXPECT_EQ(want.east, east);
      const Box lock = {body.number("x"), body.number("y"), body.number("x") + body.number("width"),
                        body.number("y") + body.number("height")};
      // The shackle: "M" to its left foot on the body's top edge, up 4, a half circle of
      // radius 5 to the right, down 4.
      static const std::regex shackleShape("M([-\\d.]+),([-\\d.]+) v-4 a5,5 0 0 1 10,0 v4");
      std::smatch foot;
      const std::string d = shackle.attributes.count("d") ? shackle.attributes.at("d") : "";
      ASSERT_TRUE(std::regex_match(d, foot, shackleShape)) << d;
      const double footX = std::stod(foot[1]);
      const double footY = std::stod(foot[2]);
      EXPECT_EQ(footY, lock.top);
      EXPECT_EQ(footX + 5, lock.middleX());
      const double shackleTop = footY - 4 - 5;
      EXPECT_EQ(level.number("x"), lock.middleX());
      EXPECT_GT(level.number("y"), lock.top);
      EXPECT_LE(level.number("y"), lock.bottom);
      // In the gap between the boxes, clear of the line, nearer the room its way starts from.
      if (east) {
        EXPECT_GE(lock.left, from.right);
        EXPECT_LE(lock.right, to.left);
        EXPECT_TRUE(lock.bottom < y1 || shackleTop > y1) << "the padlock covers the line";
        const bool nearerFrom = lock.middleX() - from.right < to.left - lock.middleX();
        EXPECT_EQ(nearerFrom, want.forward);
      } else {
        EXPECT_GE(shackleTop, from.bottom);
        EXPECT_LE(lock.bottom, to.top);
        EXPECT_TRUE(lock.right < x1 || lock.left > x1) << "the padlock covers the line";
        const bool nearerFrom = lock.middleY() - from.bottom < to.top - lock.middleY();
        EXPECT_EQ(nearerFrom, want.forward);
      }
    }
  }
  EXPECT_EQ(seen.size(), expected.size());
  EXPECT_EQ(passages,
            static_cast<size_t>((MAP_WIDTH - 1) * MAP_HEIGHT + MAP_WIDTH * (MAP_HEIGHT - 1)));
}

}  // namespace

}  // namespace derelict

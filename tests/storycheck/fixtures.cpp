/*
 * Runs the storycheck binary and builds the story fixtures and text edits its tests share.
 * runCheck puts the binary path before the arguments and hands the story text to runProgram with
 * empty input. Every story builder starts from openStory's blank map with all passages open, and
 * mapStory adds to keyAndFightStory. withLine and withoutLine split the text with splitLines and
 * join it again, so each result ends every line with a single '\n', even when the input used
 * "\r\n" or lacked a final line feed.
 */
#include "storycheck/fixtures.h"

#include <sstream>

#include "support/story_text.h"

namespace derelict {

RunResult runCheck(const std::vector<std::string>& args, const std::optional<std::string>& story) {
  std::vector<std::string> argv = {STORYCHECK_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, story, "");
}

Story openStory() {
  Story story = blankStory();
  openAllPassages(story);
  return story;
}

// Every neighbour's facing exit is closed too, so the room is shut both ways; the bounds checks
// skip neighbours that would lie outside the map for rooms on an edge.
void wallOff(Story& story, int x, int y) {
  Room& room = story.rooms[x][y];
  room.exitNorth = room.exitSouth = room.exitEast = room.exitWest = false;
  if (y > 0) story.rooms[x][y - 1].exitSouth = false;
  if (y < MAP_HEIGHT - 1) story.rooms[x][y + 1].exitNorth = false;
  if (x < MAP_WIDTH - 1) story.rooms[x + 1][y].exitWest = false;
  if (x > 0) story.rooms[x - 1][y].exitEast = false;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Dropping a trailing '\r' makes "\r\n" text split the same as "\n" text; getline still yields
    // a last line that has no line feed, and yields no empty line after a final one.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string withLine(const std::string& text, int number, const std::string& replacement) {
  std::vector<std::string> lines = splitLines(text);
  // `number` counts from 1; at() throws std::out_of_range when it is 0 or beyond the last line.
  lines.at(static_cast<size_t>(number - 1)) = replacement;
  std::string result;
  for (const std::string& line : lines) result += line + "\n";
  return result;
}

std::string withoutLine(const std::string& text, int number) {
  std::vector<std::string> lines = splitLines(text);
  lines.erase(lines.begin() + (number - 1));
  std::string result;
  for (const std::string& line : lines) result += line + "\n";
  return result;
}

Story keyAndFightStory() {
  Story story = openStory();
  story.rooms[3][3].hasKey = true;
  story.rooms[4][2].hasAlien = true;
  story.rooms[4][2].alienHealth = 4;
  // This level 2 door north from rooms[4][2] is the final step into rooms[4][1]; the three
  // closings below shut rooms[4][1] off from the west and the north, and rooms[4][2] from the
  // west.
  story.rooms[4][2].keyNorth = 2;
  story.rooms[4][2].exitWest = story.rooms[3][2].exitEast = false;
  story.rooms[4][1].exitWest = story.rooms[3][1].exitEast = false;
  story.rooms[4][1].exitNorth = story.rooms[4][0].exitSouth = false;
  story.endings[0] = "You reach the bridge. ";
  story.endings[1] = "You shoot the controls. ";
  return story;
}

Story mapStory() {
  Story story = keyAndFightStory();
  story.rooms[1][0].exitEast = false;
  story.rooms[0][3].alienHealth = 5;
  story.rooms[3][0].hasRifle = story.rooms[3][0].hasMedpac = true;
  story.rooms[3][0].hasCommStation = true;
  story.rooms[0][1].keySouth = 12;
  wallOff(story, 0, 0);
  return story;
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // Searching again from at + 1 rather than past the whole match counts overlapping matches: "aa"
  // is found twice in "aaa". An empty `part` is found at every position, giving text.size() + 1.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace derelict

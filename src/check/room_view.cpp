/*
 * Turns one room of a story, and what the search decided about it, into the marks, alien label,
 * item letters and summary in words that both maps draw, and turns the passage between two
 * neighbouring rooms into its two ways with their key levels.
 */
#include "check/room_view.h"

#include <utility>

#include "check/verdict.h"

namespace derelict {

RoomView viewOf(const Story& story, const SearchResult& search, int x, int y) {
  const Room& room = story.rooms[x][y];
  RoomView view;
  view.summary = roomName(x, y);
  if (isStartRoom(x, y)) {
    view.marks += "S";
    view.summary += ", the start room";
  }
  if (isFinalRoom(x, y)) {
    view.marks += "F";
    view.summary += ", the final room";
  }
  const Verdict reached = roomVerdict(search, x, y);
  if (reached == Verdict::NO) {
    view.marks += "U";
    view.summary += ", which no game reaches";
  } else if (reached == Verdict::UNDECIDED) {
    view.marks += "?";
    view.summary += ", which the search could not decide";
  }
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
    // The first item brings the colon unless an alien already did, so a key and a medpac read ": a
    // key, a medpac".
    view.summary += view.summary.find(':') == std::string::npos ? ": " : ", ";
    view.summary += words[i];
  }
  if (view.summary.find(':') == std::string::npos) view.summary += ": nothing";
  return view;
}

std::string keyMark(int32_t key) {
  // For example 0 or 1 give "", 5 gives "5", and 12 gives "*".
  if (key <= 1) return "";
  return key >= 10 ? "*" : std::to_string(key);
}

Passage passageFrom(const Story& story, int x, int y, Direction direction) {
  const DirectionInfo& way = directionInfo(direction);
  const Room& a = story.rooms[x][y];
  // Each way is read from the room it leaves: forward from `a`, back from `b` through the opposite
  // exit.
  const Room& b = story.rooms[x + way.dx][y + way.dy];
  return {exitOf(a, direction), exitOf(b, way.opposite), keyOf(a, direction),
          keyOf(b, way.opposite)};
}

}  // namespace derelict

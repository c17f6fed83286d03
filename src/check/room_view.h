#ifndef DERELICT_CHECK_ROOM_VIEW_H_
#define DERELICT_CHECK_ROOM_VIEW_H_

#include <string>

#include "check/solver.h"
#include "world/story.h"

namespace derelict {

// What the text map and the SVG map both show of a room and of the passages between rooms.

// How a room shows on the maps: what it holds, and whether some game reaches it.
struct RoomView {
  std::string marks;    // S start, F final, U unreachable, ? undecided
  std::string alien;    // "A12" an alien to shoot, "T5" one that cannot be shot, or empty
  std::string items;    // K M R C
  std::string summary;  // the same in words, for the SVG title
};

// How rooms[x][y] shows, given what `search` found.
RoomView viewOf(const Story& story, const SearchResult& search, int x, int y);

// The key level shown for one way of a passage: empty up to 1, a digit, or * from 10.
std::string keyMark(int32_t key);

// The two ways of the passage from rooms[x][y] to its neighbour east or south.
struct Passage {
  bool forward;  // east (south) can be walked from the first room
  bool back;     // west (north) from the second
  int32_t forwardKey;
  int32_t backKey;
};

// The passage from rooms[x][y] towards `direction`, whose neighbour that way lies on the map.
Passage passageFrom(const Story& story, int x, int y, Direction direction);

}  // namespace derelict

#endif  // DERELICT_CHECK_ROOM_VIEW_H_

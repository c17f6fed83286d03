#ifndef DERELICT_WORLD_MAP_H_
#define DERELICT_WORLD_MAP_H_

#include <cstdint>
#include <string>

namespace derelict {

// The map is MAP_WIDTH rooms from west to east (posX) by MAP_HEIGHT from north to south (posY).
inline constexpr int32_t MAP_WIDTH = 5;
inline constexpr int32_t MAP_HEIGHT = 4;

// The rooms are numbered from 0 to ROOM_COUNT - 1 in the order of their records in the story
// file: column by column from the west, each from the north.
inline constexpr int32_t ROOM_COUNT = MAP_WIDTH * MAP_HEIGHT;
// The number of rooms[x][y], and back: the x and the y of room number `room`.
inline constexpr int32_t roomIndex(int32_t x, int32_t y) { return x * MAP_HEIGHT + y; }
inline constexpr int32_t roomX(int32_t room) { return room / MAP_HEIGHT; }
inline constexpr int32_t roomY(int32_t room) { return room % MAP_HEIGHT; }

// True when rooms[x][y] lies on the map.
inline bool onMap(int32_t x, int32_t y) {
  return x >= 0 && x < MAP_WIDTH && y >= 0 && y < MAP_HEIGHT;
}

// How messages name rooms[x][y]: "room [x][y]".
std::string roomName(int32_t x, int32_t y);

}  // namespace derelict

#endif  // DERELICT_WORLD_MAP_H_

#ifndef DERELICT_WORLD_MAP_H_
#define DERELICT_WORLD_MAP_H_

#include <cstdint>
#include <string>

namespace derelict {

// The map is MAP_WIDTH rooms from west to east (posX) by MAP_HEIGHT from north to south (posY).
inline constexpr int32_t MAP_WIDTH = 5;
inline constexpr int32_t MAP_HEIGHT = 4;

// True when rooms[x][y] lies on the map.
inline bool onMap(int32_t x, int32_t y) {
  return x >= 0 && x < MAP_WIDTH && y >= 0 && y < MAP_HEIGHT;
}

// How messages name rooms[x][y]: "room [x][y]".
std::string roomName(int32_t x, int32_t y);

}  // namespace derelict

#endif  // DERELICT_WORLD_MAP_H_

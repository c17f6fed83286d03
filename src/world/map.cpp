/*
 * Names a room by its coordinates: 2 and 3 give "room [2][3]".
 */
#include "world/map.h"

namespace derelict {

std::string roomName(int32_t x, int32_t y) {
  return "room [" + std::to_string(x) + "][" + std::to_string(y) + "]";
}

}  // namespace derelict

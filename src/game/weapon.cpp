#include "game/weapon.h"

namespace derelict {

const char* weaponName(int32_t damage) {
  if (damage == 2) return "blaster pistol";
  if (damage == 4) return "concussion rifle";
  return "hyper-destroyer";
}

}  // namespace derelict

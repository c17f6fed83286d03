/*
 * Maps the player's damage value to the weapon name that the inventory report prints.
 */
#include "game/weapon.h"

#include "world/player.h"
#include "world/room.h"

namespace derelict {

const char* weaponName(int32_t damage) {
  if (damage == START_DAMAGE) return "blaster pistol";
  if (damage == RIFLE_DAMAGE) return "concussion rifle";
  return "hyper-destroyer";
}

}  // namespace derelict

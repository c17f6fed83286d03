#ifndef DERELICT_GAME_WEAPON_H_
#define DERELICT_GAME_WEAPON_H_

#include <cstdint>

namespace derelict {

// The hyper-destroyer's damage: what the full equipment gives.
inline constexpr int32_t HYPER_DESTROYER_DAMAGE = 12;

// The name of the weapon the player carries, as the inventory report prints it: the damage
// tells it (START_DAMAGE the blaster pistol, RIFLE_DAMAGE the concussion rifle, any other value
// the hyper-destroyer).
const char* weaponName(int32_t damage);

}  // namespace derelict

#endif  // DERELICT_GAME_WEAPON_H_

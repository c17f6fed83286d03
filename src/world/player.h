#ifndef DERELICT_WORLD_PLAYER_H_
#define DERELICT_WORLD_PLAYER_H_

#include <cstdint>

#include "support/console.h"
#include "support/stack.h"

namespace derelict {

// The player's state at the start of a game: health, the start room rooms[START_X][START_Y],
// the key level and the damage of the blaster pistol.
inline constexpr int32_t START_HEALTH = 15;
inline constexpr int32_t START_X = 2;
inline constexpr int32_t START_Y = 3;
inline constexpr int32_t START_KEY_LEVEL = 1;
inline constexpr int32_t START_DAMAGE = 2;

// The final room, rooms[FINAL_X][FINAL_Y], where look and shoot end the game.
inline constexpr int32_t FINAL_X = 4;
inline constexpr int32_t FINAL_Y = 1;

// True for the start room and the final room, rooms[x][y].
inline bool isStartRoom(int32_t x, int32_t y) { return x == START_X && y == START_Y; }
inline bool isFinalRoom(int32_t x, int32_t y) { return x == FINAL_X && y == FINAL_Y; }

// Everything the player has: health, key level, the damage of the weapon carried (which also
// tells the weapon), the room stood in, rooms[posX][posY], and the medpacs carried. The rooms'
// operations read and change it; the game session owns the one of a game.
struct Player {
  // A player at the start of a game, whose inventory reports its misuse on `console`.
  explicit Player(Console& console) : inventory(console) {}

  bool inFinalRoom() const { return isFinalRoom(posX, posY); }

  int32_t health = START_HEALTH;
  int32_t keyLevel = START_KEY_LEVEL;
  int32_t damage = START_DAMAGE;
  int32_t posX = START_X;
  int32_t posY = START_Y;
  Stack inventory;  // only ever holds "medpac"
};

}  // namespace derelict

#endif  // DERELICT_WORLD_PLAYER_H_

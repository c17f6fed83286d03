// The relaxed reachability (solver.h): what the rooms reached offer, all at once.
#include <algorithm>
#include <ostream>

#include "check/solver.h"
#include "check/transitions.h"
#include "game/player.h"
#include "support/console.h"
#include "support/stack.h"

namespace derelict {

void relaxedReach(const Story& story, bool reached[MAP_WIDTH][MAP_HEIGHT], int32_t keyLevelCap) {
  std::ostream sink(nullptr);
  Console console(sink, sink);
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) reached[x][y] = false;
  }
  reached[START_X][START_Y] = true;
  for (bool grew = true; grew;) {
    grew = false;
    // What the rooms reached so far offer, all at once.
    int32_t keyLevel = START_KEY_LEVEL;
    int32_t damage = START_DAMAGE;
    int32_t health = START_HEALTH;
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        if (!reached[x][y]) continue;
        Room room = story.rooms[x][y];
        Stack inventory(console);
        int32_t level = RIFLE_KEY_LEVEL;
        room.take("key", inventory, keyLevel, damage, console);
        keyLevel = std::min(keyLevel, keyLevelCap);
        room.take("rifle", inventory, level, damage, console);
        room.take("medpac", inventory, level, damage, console);
        int32_t healed = 0;
        room.use("medpac", inventory, healed, console);
        health += healed;
      }
    }
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        if (!reached[x][y]) continue;
        Room room = story.rooms[x][y];
        // One fight with every medpac at hand; shoot ends the game in the final room.
        if (!(x == FINAL_X && y == FINAL_Y)) {
          int32_t left = health;
          while (left > 0 && room.hasAlien && room.alienHealth > 0) {
            room.shoot(damage, left, console);
          }
        }
        for (int direction = solver::NORTH; direction <= solver::WEST; ++direction) {
          int32_t nx = x;
          int32_t ny = y;
          room.move(solver::COMMAND_WORDS[direction], keyLevel, nx, ny, console);
          if (!reached[nx][ny]) reached[nx][ny] = grew = true;
        }
      }
    }
  }
}

}  // namespace derelict

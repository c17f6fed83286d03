// The relaxed reachability (solver.h): what the rooms reached offer, all at once.
#include <algorithm>
#include <ostream>

#include "check/solver.h"
#include "check/transitions.h"
#include "game/command.h"
#include "support/console.h"
#include "world/player.h"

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
    Player strongest(console);
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        if (!reached[x][y]) continue;
        Room room = story.rooms[x][y];
        room.take("key", strongest, console);
        strongest.keyLevel = std::min(strongest.keyLevel, keyLevelCap);
        Player atRifleLevel(console);
        atRifleLevel.keyLevel = RIFLE_KEY_LEVEL;
        room.take("rifle", atRifleLevel, console);
        room.take("medpac", atRifleLevel, console);
        atRifleLevel.health = 0;
        room.use("medpac", atRifleLevel, console);
        strongest.health += atRifleLevel.health;
        if (atRifleLevel.damage == RIFLE_DAMAGE) strongest.damage = RIFLE_DAMAGE;
      }
    }
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        if (!reached[x][y]) continue;
        Room room = story.rooms[x][y];
        // One fight with every medpac at hand, shot by shot until the game would end.
        Player fighter(console);
        fighter.health = strongest.health;
        fighter.damage = strongest.damage;
        fighter.posX = x;
        fighter.posY = y;
        while (room.hasAlien && room.alienHealth > 0 &&
               playCommand(solver::searchCommand(solver::SHOOT), room, fighter, console) ==
                   Outcome::GOES_ON) {
        }
        for (int d = 0; d < DIRECTION_COUNT; ++d) {
          Player walker(console);
          walker.keyLevel = strongest.keyLevel;
          walker.posX = x;
          walker.posY = y;
          room.move(static_cast<Direction>(d), walker, console);
          if (!reached[walker.posX][walker.posY]) reached[walker.posX][walker.posY] = grew = true;
        }
      }
    }
  }
}

}  // namespace derelict

// The relaxed reachability (solver.h): what the rooms reached offer, all at once, with the health
// that every way to a room must spend on its aliens counted together.
#include <algorithm>
#include <bit>
#include <ostream>

#include "check/solver.h"
#include "check/transitions.h"
#include "game/command.h"
#include "support/console.h"
#include "world/player.h"

namespace derelict {

namespace {

using solver::bitOf;
using solver::START_ROOM;

// The rooms reached from `from` by `ways` (the rooms each room leads to) without passing `barred`
// (-1 for none).
uint32_t roomsFrom(int from, const uint32_t ways[ROOM_COUNT], int barred) {
  uint32_t seen = bitOf(from);
  int queue[ROOM_COUNT];
  int end = 0;
  queue[end++] = from;
  for (int i = 0; i < end; ++i) {
    for (uint32_t next = ways[queue[i]] & ~seen; next != 0; next &= next - 1) {
      const int room = std::countr_zero(next);
      if (room == barred) continue;
      seen |= bitOf(room);
      queue[end++] = room;
    }
  }
  return seen;
}

}  // namespace

void relaxedReach(const Story& story, bool reached[MAP_WIDTH][MAP_HEIGHT], int32_t keyLevelCap,
                  bool (*tooCostly)[MAP_HEIGHT], RelaxedHold* hold) {
  std::ostream sink(nullptr);
  Console console(sink, sink);
  uint32_t kept = bitOf(START_ROOM);
  uint32_t costly = 0;
  for (uint32_t before = 0; kept != before;) {
    before = kept;
    // What the rooms reached so far offer, all at once.
    Player strongest(console);
    int32_t medpacs = 0;
    for (uint32_t rooms = kept; rooms != 0; rooms &= rooms - 1) {
      const int r = std::countr_zero(rooms);
      Room room = story.rooms[roomX(r)][roomY(r)];
      room.take("key", strongest, console);
      strongest.keyLevel = std::min(strongest.keyLevel, keyLevelCap);
      Player atRifleLevel(console);
      atRifleLevel.keyLevel = RIFLE_KEY_LEVEL;
      room.take("rifle", atRifleLevel, console);
      medpacs += room.hasMedpac ? 1 : 0;
      room.take("medpac", atRifleLevel, console);
      atRifleLevel.health = 0;
      room.use("medpac", atRifleLevel, console);
      strongest.health += atRifleLevel.health;
      if (atRifleLevel.damage == RIFLE_DAMAGE) strongest.damage = RIFLE_DAMAGE;
    }
    // Each room's alien fought alone with every medpac at hand, shot by shot until the game would
    // end: the health it costs, and the rooms the player walks to once it is dead.
    int32_t loss[ROOM_COUNT] = {};
    bool alienLives[ROOM_COUNT] = {};
    uint32_t ways[ROOM_COUNT] = {};
    for (int r = 0; r < ROOM_COUNT; ++r) {
      const int x = roomX(r);
      const int y = roomY(r);
      Room room = story.rooms[x][y];
      Player fighter(console);
      fighter.health = strongest.health;
      fighter.damage = strongest.damage;
      fighter.posX = x;
      fighter.posY = y;
      while (room.hasAlien && room.alienHealth > 0 &&
             playCommand(solver::searchCommand(solver::SHOOT), room, fighter, console) ==
                 Outcome::GOES_ON) {
      }
      loss[r] = strongest.health - fighter.health;
      alienLives[r] = room.alienHealth > 0;
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        Player walker(console);
        walker.keyLevel = strongest.keyLevel;
        walker.posX = x;
        walker.posY = y;
        room.move(static_cast<Direction>(d), walker, console);
        const int there = roomIndex(walker.posX, walker.posY);
        if (there != r) ways[r] |= bitOf(there);
      }
    }
    // A room is kept when the aliens of the rooms on every way to it (the start room among them)
    // cost together less than all the health at hand.
    const uint32_t candidates = roomsFrom(START_ROOM, ways, -1);
    uint32_t onEveryWay[ROOM_COUNT] = {};
    for (int barred = 0; barred < ROOM_COUNT; ++barred) {
      if ((candidates & bitOf(barred)) == 0) continue;
      const uint32_t cut =
          barred == START_ROOM ? candidates : candidates & ~roomsFrom(START_ROOM, ways, barred);
      for (uint32_t rooms = cut & ~bitOf(barred); rooms != 0; rooms &= rooms - 1) {
        onEveryWay[std::countr_zero(rooms)] |= bitOf(barred);
      }
    }
    kept = 0;
    costly = 0;
    for (uint32_t rooms = candidates; rooms != 0; rooms &= rooms - 1) {
      const int r = std::countr_zero(rooms);
      int32_t cost = 0;
      for (uint32_t ahead = onEveryWay[r]; ahead != 0; ahead &= ahead - 1) {
        cost += loss[std::countr_zero(ahead)];
      }
      (cost < strongest.health ? kept : costly) |= bitOf(r);
    }
    kept |= before;
    if (hold != nullptr) {
      hold->reached = kept;
      hold->walkable = candidates;
      hold->keyLevel = strongest.keyLevel;
      hold->health = strongest.health;
      hold->medpacs = medpacs;
      std::copy(loss, loss + ROOM_COUNT, hold->loss);
      std::copy(alienLives, alienLives + ROOM_COUNT, hold->alienLives);
      std::copy(onEveryWay, onEveryWay + ROOM_COUNT, hold->onEveryWay);
    }
  }
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      reached[x][y] = (kept & bitOf(roomIndex(x, y))) != 0;
      if (tooCostly != nullptr) tooCostly[x][y] = (costly & ~kept & bitOf(roomIndex(x, y))) != 0;
    }
  }
}

}  // namespace derelict

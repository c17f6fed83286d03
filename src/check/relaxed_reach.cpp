// The relaxed reachability (solver.h): what the rooms reached offer, all at once, with the health
// that every way to a room must spend on its aliens counted together.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>
#include <vector>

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

// What one fight cost: the health lost, and whether the game goes on after it.
struct Fight {
  int32_t loss;
  bool goesOn;
};

// Shoots the alien of `room`, rooms[x][y], with a player of `health` and `damage` until it dies or
// the game would end; leaves `room` as the fight left it.
Fight fightAlone(Room& room, int x, int y, int32_t health, int32_t damage, Console& console) {
  Player fighter(console);
  fighter.health = health;
  fighter.damage = damage;
  fighter.posX = x;
  fighter.posY = y;
  Outcome outcome = Outcome::GOES_ON;
  while (room.hasAlien && room.alienHealth > 0 && outcome == Outcome::GOES_ON) {
    outcome = playCommand(solver::searchCommand(solver::SHOOT), room, fighter, console);
  }
  return {health - fighter.health, outcome == Outcome::GOES_ON};
}

// The most aliens the fights in order follow one by one; the others count as dead from the start.
constexpr int TRACKED_ALIENS = 10;

constexpr int32_t NEVER = INT32_MAX;  // the loss of an alien that no game kills

// What each room offers and costs, read through the rooms' own operations.
struct RoomOffer {
  bool alienLives = false;  // move refuses to leave while its alien lives
  int32_t loss[2] = {};     // what killing its alien costs, fought alone (START_DAMAGE, a rifle)
  int32_t healing = 0;      // what its medpac gives
  int32_t keys = 0;         // the levels its key adds
  bool rifle = false;       // a rifle lies here
  // By key level: the rooms its exits lead to.
  uint32_t ways[ROOM_COUNT + START_KEY_LEVEL + 1] = {};
};

// The fights in order: which aliens some game kills, each kill paid for with the health at hand
// before it (the start's and the medpacs of the rooms cleared so far and of the alien's own room),
// with the damage of a rifle only where one of those rooms offers it at its key level. Returns the
// rooms some game may enter (with the key level never above `keyLevelCap`). Sets in `hold`, when
// given, the rooms entered, the followed aliens never killed and each one's kill that falls the
// least short.
uint32_t fightsInOrder(const Story& story, int32_t keyLevelCap, RelaxedHold* hold) {
  std::ostream sink(nullptr);
  Console console(sink, sink);
  RoomOffer offer[ROOM_COUNT];
  const Player start(console);
  int32_t ceiling = start.health;  // the most health any game has, all medpacs used
  int32_t rifleDamage = START_DAMAGE;
  for (int r = 0; r < ROOM_COUNT; ++r) {
    Room room = story.rooms[roomX(r)][roomY(r)];
    Player taker(console);
    taker.keyLevel = RIFLE_KEY_LEVEL;
    room.take("rifle", taker, console);
    offer[r].rifle = taker.damage != START_DAMAGE;
    if (offer[r].rifle) rifleDamage = taker.damage;
    room.take("key", taker, console);
    offer[r].keys = taker.keyLevel - RIFLE_KEY_LEVEL;
    room.take("medpac", taker, console);
    taker.health = 0;
    room.use("medpac", taker, console);
    offer[r].healing = taker.health;
    ceiling += taker.health;
  }
  int tracked[ROOM_COUNT];
  int trackedCount = 0;
  uint32_t walls = 0;  // rooms whose alien no game kills
  uint32_t medpacRooms = 0;
  uint32_t cleared = 0;  // rooms without a living alien, or with one not followed
  for (int r = 0; r < ROOM_COUNT; ++r) {
    const int x = roomX(r);
    const int y = roomY(r);
    offer[r].alienLives = story.rooms[x][y].alienHealth > 0;
    for (int damage = 0; damage < 2; ++damage) {
      Room room = story.rooms[x][y];
      const Fight fight =
          fightAlone(room, x, y, ceiling, damage == 0 ? START_DAMAGE : rifleDamage, console);
      offer[r].loss[damage] = room.alienHealth <= 0 && fight.goesOn ? fight.loss : NEVER;
    }
    for (int32_t level = 0; level < static_cast<int32_t>(std::size(offer[r].ways)); ++level) {
      Room doors = story.rooms[x][y];
      doors.alienHealth = 0;
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        Player walker(console);
        walker.keyLevel = level;
        walker.posX = x;
        walker.posY = y;
        doors.move(static_cast<Direction>(d), walker, console);
        const int there = roomIndex(walker.posX, walker.posY);
        if (there != r) offer[r].ways[level] |= bitOf(there);
      }
    }
    if (offer[r].healing > 0) medpacRooms |= bitOf(r);
    if (!offer[r].alienLives) {
      cleared |= bitOf(r);
    } else if (offer[r].loss[0] == NEVER && offer[r].loss[1] == NEVER) {
      walls |= bitOf(r);
    } else {
      tracked[trackedCount++] = r;
    }
  }
  // Too many aliens to follow: the costliest are followed, the rest count as dead from the start.
  std::sort(tracked, tracked + trackedCount, [&](int a, int b) {
    return std::min(offer[a].loss[0], offer[a].loss[1]) >
           std::min(offer[b].loss[0], offer[b].loss[1]);
  });
  for (; trackedCount > TRACKED_ALIENS; --trackedCount) cleared |= bitOf(tracked[trackedCount - 1]);
  const int32_t maxLevel = static_cast<int32_t>(std::size(offer[0].ways)) - 1;
  const int32_t cap = std::min(keyLevelCap, maxLevel);
  const auto sum = [&](uint32_t rooms, auto part) {
    int32_t total = 0;
    for (; rooms != 0; rooms &= rooms - 1) total += part(offer[std::countr_zero(rooms)]);
    return total;
  };
  // The least health lost over the orders of kills that leave each set of followed aliens dead.
  std::vector<int32_t> leastLoss(size_t{1} << trackedCount, NEVER);
  std::vector<int8_t> lastKilled(leastLoss.size(), -1);  // of the order with the least loss
  leastLoss[0] = 0;
  uint32_t entered = 0;
  FightAttempt best[ROOM_COUNT] = {};  // each alien's kill that falls the least short
  size_t bestSet[ROOM_COUNT] = {};
  int64_t shortBy[ROOM_COUNT] = {};
  for (size_t set = 0; set < leastLoss.size(); ++set) {
    if (leastLoss[set] == NEVER) continue;
    uint32_t passable = cleared;
    for (int t = 0; t < trackedCount; ++t) {
      if ((set >> t) & 1) passable |= bitOf(tracked[t]);
    }
    // The rooms the player walks to, the key level growing with the keys of the rooms he passes.
    uint32_t seen = bitOf(START_ROOM);
    for (uint32_t before = 0; seen != before;) {
      before = seen;
      const int32_t level = std::min(
          cap, start.keyLevel + sum(seen & passable, [](const RoomOffer& o) { return o.keys; }));
      for (uint32_t from = seen & passable; from != 0; from &= from - 1) {
        seen |= offer[std::countr_zero(from)].ways[std::max(level, 0)];
      }
    }
    entered |= seen;
    const uint32_t walked = seen & passable;
    const int32_t keys = sum(walked, [](const RoomOffer& o) { return o.keys; });
    const int32_t healing = sum(walked, [](const RoomOffer& o) { return o.healing; });
    const bool rifleWalked = sum(walked, [](const RoomOffer& o) { return int32_t{o.rifle}; }) > 0;
    for (int t = 0; t < trackedCount; ++t) {
      const int r = tracked[t];
      if (((set >> t) & 1) != 0 || (seen & bitOf(r)) == 0) continue;
      const RoomOffer& here = offer[r];
      const bool rifle = (rifleWalked || here.rifle) &&
                         std::min(cap, start.keyLevel + keys + here.keys) >= RIFLE_KEY_LEVEL;
      const int32_t loss = here.loss[rifle ? 1 : 0];
      // A fight that takes all the health of every medpac counts as falling short the most.
      const int64_t spent = loss == NEVER ? int64_t{NEVER} : int64_t{leastLoss[set]} + loss;
      const int32_t atHand = start.health + healing + here.healing;
      const size_t after = set | (size_t{1} << t);
      if (spent < atHand && spent < leastLoss[after]) {
        leastLoss[after] = static_cast<int32_t>(spent);
        lastKilled[after] = static_cast<int8_t>(t);
      }
      FightAttempt& attempt = best[r];
      if (spent >= atHand && (attempt.atHand == 0 || spent + 1 - atHand < shortBy[r])) {
        attempt.needed = loss == NEVER ? NEVER : static_cast<int32_t>(spent + 1);
        attempt.atHand = atHand;
        attempt.medpacs = std::popcount(walked & medpacRooms) + (here.healing > 0 ? 1 : 0);
        shortBy[r] = spent + 1 - atHand;
        bestSet[r] = set;
      }
    }
  }
  uint32_t killed = cleared;
  for (size_t set = 0; set < leastLoss.size(); ++set) {
    for (int t = 0; t < trackedCount; ++t) {
      if (leastLoss[set] != NEVER && ((set >> t) & 1) != 0) killed |= bitOf(tracked[t]);
    }
  }
  if (hold != nullptr) {
    hold->inOrder = entered;
    hold->neverKilled = entered & ~killed & ~walls;
    for (int r = 0; r < ROOM_COUNT; ++r) {
      if ((hold->neverKilled & bitOf(r)) == 0) continue;
      hold->attempt[r] = best[r];
      // The order of the kills before it, last first.
      for (size_t set = bestSet[r]; set != 0; set &= ~(size_t{1} << lastKilled[set])) {
        hold->attempt[r].order[hold->attempt[r].count++] =
            static_cast<int8_t>(tracked[lastKilled[set]]);
      }
      std::reverse(hold->attempt[r].order, hold->attempt[r].order + hold->attempt[r].count);
    }
  }
  return entered;
}

}  // namespace

void relaxedReach(const Story& story, bool reached[MAP_WIDTH][MAP_HEIGHT], int32_t keyLevelCap,
                  OutOfReach (*why)[MAP_HEIGHT], RelaxedHold* hold) {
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
      loss[r] = fightAlone(room, x, y, strongest.health, strongest.damage, console).loss;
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
  // Fought in order, the aliens may keep out rooms that each fought alone lets in.
  const uint32_t inOrder = fightsInOrder(story, keyLevelCap, hold);
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const uint32_t room = bitOf(roomIndex(x, y));
      reached[x][y] = (kept & inOrder & room) != 0;
      if (why == nullptr) continue;
      why[x][y] = (kept & room) == 0
                      ? (costly & room) != 0 ? OutOfReach::TOO_COSTLY : OutOfReach::NO_WAY
                  : (inOrder & room) == 0 ? OutOfReach::FIGHTS_IN_ORDER
                                          : OutOfReach::NOT_PROVEN;
    }
  }
}

}  // namespace derelict

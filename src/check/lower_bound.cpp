/*
 * Builds, once per story, tables for a lower bound on the commands still needed to reach the final
 * room, and answers estimate from them. The constructor first finds each room's exits and the
 * breadth-first move counts between rooms. It then tabulates what killing each room's alien costs
 * at every strength, with the starting damage and with the rifle damage. estimate sums moves,
 * shots, medpac uses and takes from these tables, both for fighting with the present damage and,
 * where possible, for a game that first fetches keys and a rifle. It keeps the smaller of the two.
 * Searches for the cheapest fights are remembered in cheapest_.
 */
#include "check/lower_bound.h"

#include <algorithm>
#include <bit>
#include <ostream>

#include "support/console.h"

namespace derelict::solver {

LowerBound::LowerBound(const Transitions& transitions) : transitions_(transitions) {
  measureWays();
  for (int d = 0; d < 2; ++d) {
    for (int r = 0; r < ROOM_COUNT; ++r) {
      // Row 0 of fights_ holds the costs with the starting damage and row 1 those with the rifle;
      // this is the d that commands and cheapestFights take.
      tabulateFights(r, d == 0 ? START_DAMAGE : RIFLE_DAMAGE, d);
    }
  }
}

int LowerBound::estimate(const State& state) const {
  if (state.room == FINAL_ROOM) return 0;
  // distance_ is measured with every alien dead and every door open, so NO_WAY here means that no
  // game can go on.
  if (distance_[state.room] == NO_WAY) return NO_WAY;
  // With rifle damage already held, there is no rifle detour left to weigh.
  if (state.damage == RIFLE_DAMAGE) return commands(state, 1, 0, 0);
  int best = commands(state, 0, 0, 0);
  // A game that takes a rifle first takes the keys to the rifle's level, and the rifle in a room
  // it enters on its way.
  const int keys = RIFLE_KEY_LEVEL - state.keyLevel;
  // The detour is weighed only when enough untaken keys remain to raise the key level to the
  // rifle's. For example, level 1 against a rifle level of 3 needs two keys.
  if (transitions_.canTakeRifle(state) &&
      std::popcount(transitions_.keyRooms() & ~state.keysTaken) >= keys) {
    // From each room, the fewest moves through a rifle's room to the final room.
    int viaRifle[ROOM_COUNT];
    std::fill(viaRifle, viaRifle + ROOM_COUNT, NO_WAY);
    for (uint32_t rifles = transitions_.rifleRooms() & ~state.riflesTaken; rifles != 0;
         rifles &= rifles - 1) {
      const int rifle = std::countr_zero(rifles);
      for (int r = 0; r < ROOM_COUNT; ++r) {
        viaRifle[r] = std::min(viaRifle[r], between_[r][rifle] + distance_[rifle]);
      }
    }
    // The keys are taken before the rifle: the moves to the rooms of the keys taken away from
    // here, then from the room of the last key through a rifle's room.
    const uint32_t keyRooms = transitions_.keyRooms() & ~state.keysTaken;
    // A key in the current room is taken without a move, so it is not among the keys to walk to.
    const int away = keys - ((keyRooms & bitOf(state.room)) != 0 ? 1 : 0);
    int moves = viaRifle[state.room];
    if (away > 0) {
      const int toKeys = tour(state.room, keyRooms, away);
      int afterKeys = NO_WAY;
      for (uint32_t rooms = keyRooms; rooms != 0; rooms &= rooms - 1) {
        afterKeys = std::min(afterKeys, viaRifle[std::countr_zero(rooms)]);
      }
      // Sums reaching NO_WAY stay far from int overflow, since each part is at most 1 << 20, and
      // any sum at or above NO_WAY counts as no way.
      moves = toKeys >= NO_WAY || afterKeys >= NO_WAY ? NO_WAY : toKeys + afterKeys;
    }
    if (moves < NO_WAY) {
      // It leaves a rifle's room too, its alien killed, and then goes on to the final room.
      int viaShots = NO_WAY;
      int viaLoss = NO_WAY;
      const uint32_t living = transitions_.alienRooms() & ~state.deadAliens & ~bitOf(state.room);
      for (uint32_t rifles = transitions_.rifleRooms() & ~state.riflesTaken; rifles != 0;
           rifles &= rifles - 1) {
        const int rifle = std::countr_zero(rifles);
        // The rifle room's alien is fought with the rifle: at its present health when the rifle is
        // here, at full strength when it still lives, and not at all otherwise.
        const int strength = rifle == state.room            ? state.alien
                             : (living & bitOf(rifle)) != 0 ? transitions_.strength(rifle)
                                                            : 0;
        const Fight there =
            strength > 0 ? fights_[1][rifle][static_cast<size_t>(strength)] : Fight{0, 0};
        if (there.shots >= NO_WAY) continue;
        const uint32_t others = living & ~bitOf(rifle) & ~bitOf(FINAL_ROOM);
        const auto [wayShots, wayLoss] =
            others != 0 ? cheapestFights(rifle, others, 1) : std::pair<int, int>{0, 0};
        if (wayShots >= NO_WAY) continue;
        // Before it first enters the rifle's room it has no rifle: the alien here and those of a
        // way there, with the player's damage.
        int beforeShots = 0;
        int beforeLoss = 0;
        if (rifle != state.room) {
          if (state.alien > 0) {
            const Fight& fight = fights_[0][state.room][static_cast<size_t>(state.alien)];
            if (fight.shots >= NO_WAY) continue;
            beforeShots = fight.shots;
            beforeLoss = fight.loss;
          }
          const auto [toShots, toLoss] = cheapestFights(state.room, others, 0, rifle);
          if (toShots >= NO_WAY) continue;
          beforeShots += toShots;
          beforeLoss += toLoss;
        }
        // The ways before and after the rifle may cross the same aliens, and each of them dies
        // only once. So only the larger of the two totals is sure, not their sum.
        viaShots = std::min(viaShots, there.shots + std::max(beforeShots, wayShots));
        viaLoss = std::min(viaLoss, there.loss + std::max(beforeLoss, wayLoss));
      }
      if (viaShots < NO_WAY) {
        // keys + 1 counts taking each key and the rifle itself as one command each.
        best = std::min(best, commands(state, 1, keys + 1, moves, viaShots, viaLoss));
      }
    }
  }
  return best;
}

int LowerBound::commands(const State& state, int d, int otherTakes, int leastMoves, int leastShots,
                         int leastLoss) const {
  int shots = 0;
  int loss = 0;
  if (state.alien > 0) {
    const Fight& fight = fights_[d][state.room][static_cast<size_t>(state.alien)];
    if (fight.shots == NO_WAY) return NO_WAY;
    shots += fight.shots;
    loss += fight.loss;
  }
  const uint32_t living =
      transitions_.alienRooms() & ~state.deadAliens & ~bitOf(state.room) & ~bitOf(FINAL_ROOM);
  // Of the other living aliens, at least those on the cheapest way to the final room must be shot.
  if (living != 0) {
    const auto [wayShots, wayLoss] = cheapestFights(state.room, living, d);
    if (wayShots >= NO_WAY) return NO_WAY;
    shots += wayShots;
    loss += wayLoss;
  }
  // The detour's figures can only raise these totals, never lower them.
  shots = std::max(shots, leastShots);
  loss = std::max(loss, leastLoss);
  // Rounds up the medpac uses needed to end with health above zero. With a healing of 25, a loss
  // of 30 and health 20: (30 + 1 - 20 + 24) / 25 = 1.
  const int uses = std::max(0, (loss + 1 - state.health + MEDPAC_HEALING - 1) / MEDPAC_HEALING);
  const int left =
      state.medpacsHeld + std::popcount(transitions_.medpacRooms() & ~state.medpacsTaken);
  // Needing more uses than the medpacs held and left in rooms means that the fights cannot be
  // survived.
  if (uses > left) return NO_WAY;
  const int takes = std::max(0, uses - state.medpacsHeld);
  const int moves = std::max(movesTaking(state, takes), leastMoves);
  if (moves >= NO_WAY) return NO_WAY;
  // Each move, shot, medpac use and take is one command.
  return moves + shots + uses + takes + otherTakes;
}

std::pair<int, int> LowerBound::cheapestFights(int here, uint32_t living, int d, int to) const {
  // Packs the query into one word: here in bits 0 to 4, the damage row in bit 5, the living set
  // from bit 6 and the target room from bit 26.
  const uint32_t key = static_cast<uint32_t>(here) | static_cast<uint32_t>(d) << 5 | living << 6 |
                       static_cast<uint32_t>(to) << 26;
  if (const auto known = cheapest_.find(key); known != cheapest_.end()) return known->second;
  // Entering a room costs its living alien's fight, and a room with no living alien costs nothing.
  int shotsIn[ROOM_COUNT] = {};
  int lossIn[ROOM_COUNT] = {};
  for (uint32_t rooms = living; rooms != 0; rooms &= rooms - 1) {
    const int room = std::countr_zero(rooms);
    const Fight& fight = fights_[d][room][static_cast<size_t>(transitions_.strength(room))];
    shotsIn[room] = fight.shots;
    // A fight that cannot be won makes its room impassable for the loss as well.
    lossIn[room] = fight.shots == NO_WAY ? NO_WAY : fight.loss;
  }
  // Entering the final room ends a game, so a way may pass through it only when it is the target.
  if (to != FINAL_ROOM) shotsIn[FINAL_ROOM] = lossIn[FINAL_ROOM] = NO_WAY;
  // The target's own alien is not charged here.
  shotsIn[to] = lossIn[to] = 0;
  // Shots and loss are minimized over separate ways, so the pair may come from two routes; each is
  // still a bound on its own.
  const std::pair<int, int> found{cheapestWay(here, shotsIn, to), cheapestWay(here, lossIn, to)};
  // The whole cache is dropped when it is full, which bounds its memory.
  if (cheapest_.size() >= CHEAPEST_KEPT) cheapest_.clear();
  cheapest_.emplace(key, found);
  return found;
}

// Uses Dijkstra's method with a linear scan for the nearest unsettled room, over the ways_ graph.
// Cost is charged on entering a room, never for here.
int LowerBound::cheapestWay(int here, const int cost[ROOM_COUNT], int to) const {
  int best[ROOM_COUNT];
  std::fill(best, best + ROOM_COUNT, NO_WAY);
  best[here] = 0;
  uint32_t done = 0;
  for (;;) {
    int room = -1;
    for (int r = 0; r < ROOM_COUNT; ++r) {
      if ((done & bitOf(r)) == 0 && best[r] < NO_WAY && (room < 0 || best[r] < best[room]))
        room = r;
    }
    if (room < 0) return NO_WAY;
    // Rooms are settled in order of cost, so the first time to is chosen its cost is final.
    if (room == to) return best[room];
    done |= bitOf(room);
    for (uint32_t next = ways_[room] & ~done; next != 0; next &= next - 1) {
      const int there = std::countr_zero(next);
      if (cost[there] >= NO_WAY) continue;
      best[there] = std::min(best[there], best[room] + cost[there]);
    }
  }
}

int LowerBound::movesTaking(const State& state, int takes) const {
  const int here = state.room;
  const uint32_t rooms = transitions_.medpacRooms() & ~state.medpacsTaken;
  // A medpac in the current room is taken without a move.
  const int away = takes - ((rooms & bitOf(here)) != 0 ? 1 : 0);
  if (away <= 0) return distance_[here];
  const int toMedpacs = tour(here, rooms, away);
  int fromLast = NO_WAY;
  for (uint32_t left = rooms & ~bitOf(here); left != 0; left &= left - 1) {
    const int room = std::countr_zero(left);
    if (between_[here][room] < NO_WAY) fromLast = std::min(fromLast, distance_[room]);
  }
  if (toMedpacs >= NO_WAY || fromLast >= NO_WAY) return NO_WAY;
  // distance_[here] stays a floor: detours never make the way shorter.
  return std::max(distance_[here], toMedpacs + fromLast);
}

int LowerBound::tour(int here, uint32_t rooms, int count) const {
  int toFirst = NO_WAY;
  int reachable = 0;
  for (rooms &= ~bitOf(here); rooms != 0; rooms &= rooms - 1) {
    const int room = std::countr_zero(rooms);
    if (between_[here][room] >= NO_WAY || distance_[room] >= NO_WAY) continue;
    ++reachable;
    toFirst = std::min(toFirst, between_[here][room]);
  }
  // Each further distinct room needs at least one more move. The nearest at 3 moves with 3 rooms
  // needed gives 3 + 2 = 5.
  return reachable < count ? NO_WAY : toFirst + count - 1;
}

void LowerBound::measureWays() {
  // An ostream with no buffer discards what the room operations print.
  std::ostream sink(nullptr);
  Console console(sink, sink);
  for (int r = 0; r < ROOM_COUNT; ++r) {
    Room room = transitions_.room(r);
    // The alien is killed and the key level is set to INT32_MAX, so that ways_ takes the exits
    // whatever their keys.
    room.alienHealth = 0;
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      Player player(console);
      player.keyLevel = INT32_MAX;
      player.posX = roomX(r);
      player.posY = roomY(r);
      room.move(static_cast<Direction>(d), player, console);
      const int there = roomIndex(player.posX, player.posY);
      if (there != r) ways_[r] |= bitOf(there);
    }
  }
  // The fewest moves from each room to each other, breadth first.
  for (int from = 0; from < ROOM_COUNT; ++from) {
    int* distance = between_[from];
    std::fill(distance, distance + ROOM_COUNT, NO_WAY);
    // Each room is queued at most once, so ROOM_COUNT slots suffice.
    int queue[ROOM_COUNT];
    int end = 0;
    distance[from] = 0;
    queue[end++] = from;
    for (int i = 0; i < end; ++i) {
      for (uint32_t next = ways_[queue[i]]; next != 0; next &= next - 1) {
        const int room = std::countr_zero(next);
        if (distance[room] != NO_WAY) continue;
        distance[room] = distance[queue[i]] + 1;
        queue[end++] = room;
      }
    }
    distance_[from] = distance[FINAL_ROOM];
  }
}

void LowerBound::tabulateFights(int r, int32_t damage, int index) {
  std::ostream sink(nullptr);
  Console console(sink, sink);
  const int16_t strongest = transitions_.strength(r);
  std::vector<Fight>& fights = fights_[index][r];
  // Entry 0 stays {0, 0}: the cost of no living alien.
  fights.assign(static_cast<size_t>(strongest) + 1, Fight{0, 0});
  for (int32_t strength = 1; strength <= strongest; ++strength) {
    Room room = transitions_.room(r);
    room.alienHealth = strength;
    Player player(console);
    // Each strength gets one shot from a fresh room and a fresh player, so the loss is measured
    // from START_HEALTH.
    player.damage = damage;
    room.shoot(player, console);
    const int32_t health = player.health;
    const int32_t after = room.alienHealth;
    Fight& fight = fights[static_cast<size_t>(strength)];
    // A shot that does not lower the alien's health means that this damage can never kill it.
    if (after >= strength) {
      fight = {NO_WAY, 0};
    } else if (after <= 0) {
      fight = {1, START_HEALTH - health};
    } else {
      // Strengths are filled upward, so the entry for the health left is already known: strength 5
      // left at 2 costs fights[2].shots + 1.
      const Fight& rest = fights[static_cast<size_t>(after)];
      fight = {rest.shots == NO_WAY ? NO_WAY : rest.shots + 1, rest.loss + START_HEALTH - health};
    }
  }
}

}  // namespace derelict::solver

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
      tabulateFights(r, d == 0 ? START_DAMAGE : RIFLE_DAMAGE, d);
    }
  }
}

int LowerBound::estimate(const State& state) const {
  if (state.room == FINAL_ROOM) return 0;
  if (distance_[state.room] == NO_WAY) return NO_WAY;
  const int d = state.damage == RIFLE_DAMAGE || transitions_.canTakeRifle(state) ? 1 : 0;
  int shots = 0;
  int loss = 0;
  auto fight = [&](int room, int strength) {
    if (strength <= 0) return true;
    const Fight& fight = fights_[d][room][static_cast<size_t>(strength)];
    shots += fight.shots;
    loss += fight.loss;
    return fight.shots != NO_WAY;
  };
  if (!fight(state.room, state.alien)) return NO_WAY;
  for (uint32_t ahead = mustPass_[state.room] & transitions_.alienRooms() & ~state.deadAliens;
       ahead != 0; ahead &= ahead - 1) {
    const int room = std::countr_zero(ahead);
    if (!fight(room, transitions_.strength(room))) return NO_WAY;
  }
  const int uses = std::max(0, (loss + 1 - state.health + MEDPAC_HEALING - 1) / MEDPAC_HEALING);
  const int left =
      state.medpacsHeld + std::popcount(transitions_.medpacRooms() & ~state.medpacsTaken);
  if (uses > left) return NO_WAY;
  return distance_[state.room] + shots + uses + std::max(0, uses - state.medpacsHeld);
}

void LowerBound::measureWays() {
  std::ostream sink(nullptr);
  Console console(sink, sink);
  uint32_t ways[ROOM_COUNT] = {};
  for (int r = 0; r < ROOM_COUNT; ++r) {
    Room room = transitions_.room(r);
    room.alienHealth = 0;
    for (int d = 0; d < DIRECTION_COUNT; ++d) {
      Player player(console);
      player.keyLevel = INT32_MAX;
      player.posX = roomX(r);
      player.posY = roomY(r);
      room.move(static_cast<Direction>(d), player, console);
      const int there = roomIndex(player.posX, player.posY);
      if (there != r) ways[r] |= bitOf(there);
    }
  }
  // The rooms reached from `from` without passing `barred`, each with its distance.
  auto reach = [&](int from, int barred, int distance[ROOM_COUNT]) {
    std::fill(distance, distance + ROOM_COUNT, NO_WAY);
    int queue[ROOM_COUNT];
    int end = 0;
    distance[from] = 0;
    queue[end++] = from;
    for (int i = 0; i < end; ++i) {
      for (uint32_t next = ways[queue[i]]; next != 0; next &= next - 1) {
        const int room = std::countr_zero(next);
        if (room == barred || distance[room] != NO_WAY) continue;
        distance[room] = distance[queue[i]] + 1;
        queue[end++] = room;
      }
    }
  };
  int distance[ROOM_COUNT];
  for (int r = 0; r < ROOM_COUNT; ++r) {
    reach(r, -1, distance);
    distance_[r] = distance[FINAL_ROOM];
    if (distance_[r] == NO_WAY) continue;
    for (int barred = 0; barred < ROOM_COUNT; ++barred) {
      if (barred == r || barred == FINAL_ROOM) continue;
      reach(r, barred, distance);
      if (distance[FINAL_ROOM] == NO_WAY) mustPass_[r] |= bitOf(barred);
    }
  }
}

void LowerBound::tabulateFights(int r, int32_t damage, int index) {
  std::ostream sink(nullptr);
  Console console(sink, sink);
  const int16_t strongest = transitions_.strength(r);
  std::vector<Fight>& fights = fights_[index][r];
  fights.assign(static_cast<size_t>(strongest) + 1, Fight{0, 0});
  for (int32_t strength = 1; strength <= strongest; ++strength) {
    Room room = transitions_.room(r);
    room.alienHealth = strength;
    Player player(console);
    player.damage = damage;
    room.shoot(player, console);
    const int32_t health = player.health;
    const int32_t after = room.alienHealth;
    Fight& fight = fights[static_cast<size_t>(strength)];
    if (after >= strength) {
      fight = {NO_WAY, 0};
    } else if (after <= 0) {
      fight = {1, START_HEALTH - health};
    } else {
      const Fight& rest = fights[static_cast<size_t>(after)];
      fight = {rest.shots == NO_WAY ? NO_WAY : rest.shots + 1, rest.loss + START_HEALTH - health};
    }
  }
}

}  // namespace derelict::solver

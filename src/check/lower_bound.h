#ifndef DERELICT_CHECK_LOWER_BOUND_H_
#define DERELICT_CHECK_LOWER_BOUND_H_

// The lower bound that orders the search for the shortest walkthrough: the fewest commands from a
// state to the final room that any game could need. Why it never says too much: docs/solver.md,
// "The shortest walkthrough".

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "check/transitions.h"

namespace derelict::solver {

// What LowerBound::estimate says when no game goes on to the final room.
inline constexpr int NO_WAY = 1 << 20;

// The moves to the final room and to the medpacs a game must take on the way, and the shots and
// medpacs to use for the aliens of the cheapest way there, from tables made once for a story.
class LowerBound {
 public:
  // Measures the ways to the final room and what each alien costs, by the rooms' own operations
  // on the rooms of `transitions`, which must outlive this.
  explicit LowerBound(const Transitions& transitions);

  // A lower bound on the commands from `state` to the final room; NO_WAY when no game goes on
  // from `state` to the final room.
  int estimate(const State& state) const;

 private:
  // What killing an alien of some strength costs at least, with one damage for every shot.
  struct Fight {
    int shots;  // NO_WAY when shoot cannot weaken it
    int loss;   // the health the player loses in all
  };

  // Sets ways_, distance_ and between_ from the exits, whatever their keys, that move takes out of
  // each room once its alien is dead.
  void measureWays();
  // The fewest commands from `state` to the final room for a game that fights with the damage
  // of fights_[d], takes `otherTakes` keys and rifles besides its medpacs, moves at least
  // `leastMoves` times and shoots at least `leastShots` times for a loss of at least `leastLoss`;
  // NO_WAY when no such game goes on to the final room.
  int commands(const State& state, int d, int otherTakes, int leastMoves, int leastShots = 0,
               int leastLoss = 0) const;
  // The fewest shots and the least loss of health (NO_WAY shots when no game can pass) with
  // which a way from `here` to room `to` (that enters the final room only if it ends there) kills
  // the aliens of `living` that it leaves, with the damage of fights_[d]; remembered in cheapest_.
  std::pair<int, int> cheapestFights(int here, uint32_t living, int d, int to = FINAL_ROOM) const;
  // The fewest moves from `here` until a game has entered `count` distinct rooms of `rooms` other
  // than here, each on some way to the final room; NO_WAY when fewer of them are left.
  int tour(int here, uint32_t rooms, int count) const;
  // The least sum of `cost` (NO_WAY: never entered) over the rooms a way from `here` to room
  // `to` enters; NO_WAY when there is no such way.
  int cheapestWay(int here, const int cost[ROOM_COUNT], int to) const;
  // The fewest moves from `state` to the final room for a game that takes `takes` medpacs on
  // the way, each in a room of its own; NO_WAY when no game can.
  int movesTaking(const State& state, int takes) const;
  // Fills fights_[index][room] by shooting the room's alien at each strength up to its own.
  void tabulateFights(int room, int32_t damage, int index);

  const Transitions& transitions_;
  int distance_[ROOM_COUNT] = {};             // the fewest moves to the final room, or NO_WAY
  int between_[ROOM_COUNT][ROOM_COUNT] = {};  // the fewest moves from one room to another
  uint32_t ways_[ROOM_COUNT] = {};  // the rooms move leads to from each, whatever the keys
  std::vector<Fight> fights_[2][ROOM_COUNT];  // with START_DAMAGE, with RIFLE_DAMAGE
  // cheapestFights by the room here, the damage, the living aliens and the room to reach; emptied
  // when it grows past CHEAPEST_KEPT.
  mutable std::unordered_map<uint32_t, std::pair<int, int>> cheapest_;
  static constexpr size_t CHEAPEST_KEPT = 1 << 16;
};

}  // namespace derelict::solver

#endif  // DERELICT_CHECK_LOWER_BOUND_H_

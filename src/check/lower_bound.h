#ifndef DERELICT_CHECK_LOWER_BOUND_H_
#define DERELICT_CHECK_LOWER_BOUND_H_

// The lower bound that orders the search for the shortest walkthrough: the fewest commands from a
// state to the final room that any game could need. Why it never says too much: docs/solver.md,
// "The shortest walkthrough".

#include <vector>

#include "check/transitions.h"

namespace derelict::solver {

// What LowerBound::estimate says when no game goes on to the final room.
inline constexpr int NO_WAY = 1 << 20;

// The moves to the final room, and the shots and medpacs to take and use for every alien on
// every way there, as tables made once for a story.
class LowerBound {
 public:
  // Measures the ways to the final room and what each alien costs, by the rooms' own operations
  // on the rooms of `transitions`, which must outlive this.
  explicit LowerBound(const Transitions& transitions);

  // A lower bound on the commands from `state` to the final room that falls by at most one with
  // each command; NO_WAY when no game goes on from `state` to the final room.
  int estimate(const State& state) const;

 private:
  // What killing an alien of some strength costs at least, with one damage for every shot.
  struct Fight {
    int shots;  // NO_WAY when shoot cannot weaken it
    int loss;   // the health the player loses in all
  };

  // Sets distance_ and mustPass_ from the exits, whatever their keys, that move takes out of
  // each room once its alien is dead.
  void measureWays();
  // Fills fights_[index][room] by shooting the room's alien at each strength up to its own.
  void tabulateFights(int room, int32_t damage, int index);

  const Transitions& transitions_;
  int distance_[ROOM_COUNT] = {};       // the fewest moves to the final room, or NO_WAY
  uint32_t mustPass_[ROOM_COUNT] = {};  // rooms, other than this and the final room, on every way
  std::vector<Fight> fights_[2][ROOM_COUNT];  // with START_DAMAGE, with RIFLE_DAMAGE
};

}  // namespace derelict::solver

#endif  // DERELICT_CHECK_LOWER_BOUND_H_

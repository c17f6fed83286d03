#ifndef DERELICT_CHECK_SOLVER_H_
#define DERELICT_CHECK_SOLVER_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "world/story.h"

// storycheck's searches of every game a story allows. How they search, and why their answers are
// those of a search of every whole game state: docs/solver.md.

namespace derelict {

// What a search of every game a story allows (without the full-equipment word) found out.
struct SearchResult {
  // The shortest command sequence from the start room to the final room; empty when there is
  // none or none was found (see finalRoomReached).
  std::vector<std::string> walkthrough;
  bool finalRoomReached = false;
  // Rooms the player stands in in some game (when incomplete: in some game the search saw).
  bool roomReached[MAP_WIDTH][MAP_HEIGHT] = {};
  // Rooms whose rifle is taken in some game.
  bool rifleTaken[MAP_WIDTH][MAP_HEIGHT] = {};
  // Rooms whose key, taken in some game while a rifle is still in its closet, raises the key
  // level beyond the rifle's level, so that the rifle can no longer be taken. searchStory
  // reports those of the games it saw before it had settled everything else.
  bool keyPassesRifle[MAP_WIDTH][MAP_HEIGHT] = {};
  // Rooms the relaxed search reaches: an over-estimate of roomReached, so a room it misses can
  // never be reached in any game.
  bool relaxedReached[MAP_WIDTH][MAP_HEIGHT] = {};
  // True when the search stopped at its limit of states before it had decided everything:
  // roomReached and rifleTaken are then only what it proved, and finalRoomReached false means
  // undecided unless relaxedReached says the final room cannot be reached.
  bool incomplete = false;
  // True when the final room is reached but the search stopped before it knew the shortest way.
  bool walkthroughUnknown = false;
  size_t statesSeen = 0;

  // True when no game reaches rooms[x][y]: the relaxed search misses it, or the search decided
  // everything and never stood in it.
  bool neverReached(int x, int y) const {
    return !relaxedReached[x][y] || (!incomplete && !roomReached[x][y]);
  }
};

// The most game states the search keeps before it gives up (about 90 bytes each, with its index).
inline constexpr size_t SEARCH_STATE_LIMIT = 1'000'000;

// Searches the games of `story`, each step one command carried out by the rooms' own operations
// (the four directions, take key, take medpac, take rifle, use medpac, shoot): first for the
// shortest walkthrough, best first by the commands so far plus a lower bound on the commands
// left, then for the rooms and rifles not yet settled, richest state first (those that can still
// take a rifle first, while a rifle is not known to be taken). It drops every state that another
// state of the same depth or less dominates, and stops as soon as every question is answered.
// Sets relaxedReached with relaxedReach. (pruned_search.cpp)
SearchResult searchStory(const Story& story, size_t stateLimit = SEARCH_STATE_LIMIT);

// The yardstick for searchStory, with the same states, commands and dominance: one breadth-first
// search, without the lower bound and without the rooms search's shortcuts, that stops once it has
// the shortest walkthrough and everything else is settled. Sets relaxedReached.
SearchResult searchStoryBreadthFirst(const Story& story, size_t stateLimit = SEARCH_STATE_LIMIT);

// How far a search has come, for a front end that shows it: called with the game states the
// search holds, each time they reach another multiple of SEARCH_PROGRESS_STEP.
using SearchProgress = std::function<void(size_t statesSeen)>;
inline constexpr size_t SEARCH_PROGRESS_STEP = 16384;

// searchStory, telling `progress` how far it has come as it goes.
SearchResult searchStory(const Story& story, size_t stateLimit, const SearchProgress& progress);

// The same search without pruning: every state whole (position, health, key level, damage,
// medpacs held, each room's key, medpac, rifle and alien). Slow; the tests compare it with
// searchStory. Leaves relaxedReached empty. (plain_search.cpp)
SearchResult searchStoryPlain(const Story& story, size_t stateLimit = SEARCH_STATE_LIMIT);

// Sets `reached` to the rooms a player could reach if every medpac of the rooms reached were at
// hand in every fight, every key of them held (but the key level never above `keyLevelCap`) and
// the rifle taken wherever one lies: a room it leaves out can be reached in no game whose key
// level stays at most keyLevelCap. (relaxed_reach.cpp)
void relaxedReach(const Story& story, bool reached[MAP_WIDTH][MAP_HEIGHT],
                  int32_t keyLevelCap = INT32_MAX);

}  // namespace derelict

#endif  // DERELICT_CHECK_SOLVER_H_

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

// How a stage of the search proved that no game reaches a room.
enum class OutOfReach : uint8_t {
  NOT_PROVEN,
  NO_WAY,           // the relaxed search finds no way there
  TOO_COSTLY,       // the aliens on every way there cost more health than the medpacs can give
  FIGHTS_IN_ORDER,  // each order of the fights on the way costs more than the medpacs before it
  NO_ALIVE_WAY,     // the final room: the walkthrough search's lower bound or its end
  SEARCHED,         // a search that ran to its end met it in no game
};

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
  // Why each room can never be reached, as the stage that proved it says; NOT_PROVEN for the rooms
  // reached and those still undecided. What a stage proves stands whatever a later one does.
  OutOfReach outOfReach[MAP_WIDTH][MAP_HEIGHT] = {};
  // Rooms whose rifle no game takes, as proven: the relaxed search at the rifle's key level misses
  // the room, or the search settled every rifle.
  bool rifleNeverTaken[MAP_WIDTH][MAP_HEIGHT] = {};
  // True when the search stopped at its limit of states before it had decided every room and the
  // final room: roomReached is then only what it proved, and outOfReach what the bounds proved.
  bool incomplete = false;
  // True when the rifles that are neither taken nor never taken are left undecided: at the limit
  // of states, or where they alone would have cost more states than the rooms and the win.
  bool riflesUndecided = false;
  // True when the final room is reached but the search stopped before it knew the shortest way.
  bool walkthroughUnknown = false;
  size_t statesSeen = 0;
};

// The most game states the search keeps before it gives up: some 50 bytes each with its index and
// its queue, so that a search at its limit stays well within 64 MiB.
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

// A kill that no game survives: the aliens killed before it (`order`, first to last, with the
// least loss of any order), the health it takes in all (INT32_MAX when its fight alone takes all
// the health of every medpac), and the most health at hand for it (the start's and the medpacs'
// of the rooms cleared before it and of its own room).
struct FightAttempt {
  int8_t order[ROOM_COUNT] = {};
  int count = 0;
  int32_t needed = 0;
  int32_t atHand = 0;
  int32_t medpacs = 0;
};

// What relaxedReach held in its last round, the grounds of every room it leaves out.
struct RelaxedHold {
  uint32_t reached = 0;   // the rooms kept, one bit each by roomIndex
  uint32_t walkable = 0;  // the rooms the exits lead to from the start, health aside
  int32_t keyLevel = 0;   // the key level held: the start's and one for each key of the rooms kept
  int32_t health = 0;     // the health at hand: the start's and each medpac's of the rooms kept
  int32_t medpacs = 0;    // the medpacs of the rooms kept
  int32_t loss[ROOM_COUNT] = {};         // what each room's alien costs, fought alone
  bool alienLives[ROOM_COUNT] = {};      // its alien outlives that fight, so its exits stay shut
  uint32_t onEveryWay[ROOM_COUNT] = {};  // the rooms on every way to each walkable room
  // The aliens fought in order, each with the health of the medpacs of the rooms cleared before
  // it: the rooms a game may enter, the aliens entered but never killed, and for each of those the
  // kill that falls the least short.
  uint32_t inOrder = 0;
  uint32_t neverKilled = 0;
  FightAttempt attempt[ROOM_COUNT] = {};
};

// Sets `reached` to the rooms a player could reach if every medpac of the rooms reached were at
// hand in every fight, every key of them held (but the key level never above `keyLevelCap`) and
// the rifle taken wherever one lies, and if the health spent on the aliens of the rooms that lie
// on every way to a room were all the health it cost; and, of those, to the rooms a game enters
// when each kill is paid for with what the rooms cleared before it offer. A room it leaves out can
// be reached in no game whose key level stays at most keyLevelCap. Sets `why`, when given, to why
// each room left out is (NO_WAY, TOO_COSTLY, FIGHTS_IN_ORDER; NOT_PROVEN for the rooms reached),
// and `hold`, when given, to what it held. (relaxed_reach.cpp)
void relaxedReach(const Story& story, bool reached[MAP_WIDTH][MAP_HEIGHT],
                  int32_t keyLevelCap = INT32_MAX, OutOfReach (*why)[MAP_HEIGHT] = nullptr,
                  RelaxedHold* hold = nullptr);

}  // namespace derelict

#endif  // DERELICT_CHECK_SOLVER_H_

// The searches behind storycheck (solver.h): the shortest walkthrough best first by the lower
// bound, then the rooms and rifles richest first; and the breadth-first yardstick. Why their
// answers are those of the plain search: docs/solver.md.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <queue>
#include <unordered_map>

#include "check/lower_bound.h"
#include "check/solver.h"
#include "check/transitions.h"

namespace derelict {

namespace {

using solver::COMMAND_COUNT;
using solver::Effects;
using solver::FINAL_ROOM;
using solver::LowerBound;
using solver::NO_WAY;
using solver::State;
using solver::TAKE_KEY;
using solver::TAKE_MEDPAC;
using solver::Transitions;
using solver::USE_MEDPAC;

// The parts of a state that must be equal for one to dominate the other; the rest (health,
// medpacs held, the alien here) is compared in Transitions::dominates.
struct DominanceKey {
  uint64_t low;
  uint64_t high;
  bool operator==(const DominanceKey&) const = default;
};

struct DominanceKeyHash {
  size_t operator()(const DominanceKey& key) const {
    uint64_t h = key.low * 0x9e3779b97f4a7c15ULL ^ (key.high + 0x632be59bd9b4e019ULL);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

DominanceKey dominanceKeyOf(const State& s) {
  const uint64_t room = static_cast<uint8_t>(s.room);
  const uint64_t damage = static_cast<uint8_t>(s.damage);
  return {uint64_t{s.keysTaken} | uint64_t{s.medpacsTaken} << 32,
          uint64_t{s.riflesTaken} | room << 20 | damage << 25 | uint64_t{s.deadAliens} << 32};
}

// A state the search has met, with the command and the state it came from.
struct Node {
  State state;
  uint32_t parent;
  uint32_t sameKey;  // the next node with the same DominanceKey, or NONE
  uint16_t depth;
  uint8_t command;
  bool done;  // expanded, or dominated by a later state and so never to be
};

constexpr uint32_t NONE = UINT32_MAX;

// The commands from the start to nodes[goal].
std::vector<std::string> pathTo(const std::vector<Node>& nodes, size_t goal) {
  std::vector<std::string> path;
  for (size_t n = goal; n != 0; n = nodes[n].parent)
    path.push_back(commandLine(solver::searchCommand(nodes[n].command)));
  std::reverse(path.begin(), path.end());
  return path;
}

// What the searches look for, and may stop early once they have found: every room the relaxed
// search reaches, and every rifle in a room that it reaches with the key level held at the
// rifle's level (no game takes a rifle after passing that level, nor passes a door above it
// before).
struct Goals {
  bool rooms[MAP_WIDTH][MAP_HEIGHT] = {};
  bool rifles[MAP_WIDTH][MAP_HEIGHT] = {};

  explicit Goals(const Story& story) {
    relaxedReach(story, rooms);
    relaxedReach(story, rifles, RIFLE_KEY_LEVEL);
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y)
        rifles[x][y] = rifles[x][y] && story.rooms[x][y].hasRifle;
    }
  }
};

// True when every rifle of `goals` is known to be taken in some game.
bool riflesSettled(const Goals& goals, const SearchResult& result) {
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      if (goals.rifles[x][y] && !result.rifleTaken[x][y]) return false;
    }
  }
  return true;
}

// True when the search can find no more rooms, rifles or a way to the final room (none to look for
// when `finalDecided`). (A key that passes the rifle's level is not waited for: it is reported
// where the search met it.)
bool settled(const Goals& goals, bool finalDecided, const SearchResult& result) {
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      if (goals.rooms[x][y] && !result.roomReached[x][y]) return false;
    }
  }
  return riflesSettled(goals, result) &&
         (finalDecided || result.finalRoomReached || !goals.rooms[FINAL_X][FINAL_Y]);
}

enum class SearchEnd { SETTLED, FINAL_FOUND, NO_WAY_TO_FINAL, LIMIT };

// How a search orders its states and what it looks for.
enum class Order {
  // For the shortest walkthrough: least depth plus LowerBound::estimate first, the deepest of those
  // first; states from which no game reaches the final room are left out.
  SHORTEST,
  // For rooms and rifles only: the richest state first, those that can still take a rifle
  // first while a rifle is not known to be taken; after every command the medpac and the key that
  // only enrich the state taken at once.
  ROOMS,
  // Oldest first, every command as it comes, no estimate: the shortest walkthrough and then
  // the rooms and rifles, all in one search.
  BREADTH_FIRST,
};

// One search from the start, in `order`. SHORTEST keeps the path to every state and stops when
// the best state is in the final room: its path is then the shortest walkthrough. ROOMS takes
// after every command the medpac and the key of the room where taking them gives a state that
// dominates the one before (a medpac always; a key when no rifle can be taken any more, or the
// story has none), and a known state dominates a new one whatever their depths. ROOMS and
// BREADTH_FIRST stop once settled, with `finalDecided` when the final room needs no more
// looking for (BREADTH_FIRST decides it with the first state in the final room it expands).
SearchEnd runSearch(const Goals& goals, Transitions& transitions, const LowerBound& bound,
                    Order order, bool finalDecided, size_t stateLimit, SearchResult& result,
                    const SearchProgress* progress) {
  const bool shortest = order == Order::SHORTEST;
  const bool depthsMatter = order != Order::ROOMS;
  std::vector<Node> nodes;
  auto finish = [&](SearchEnd outcome) {
    result.statesSeen = std::max(result.statesSeen, nodes.size());
    return outcome;
  };
  std::unordered_map<DominanceKey, uint32_t, DominanceKeyHash> dominators;

  // Adds `state` unless a known state, no deeper when depths matter, dominates it; false at the
  // limit of states. A known state that the new one dominates leaves the list of dominators: the
  // new one prunes all that it would, but for states shallower than the new one, which are rare
  // after it (a dominator less only costs time). It is not expanded either when it is no
  // shallower than the new one, or when depths do not matter.
  auto addUnlessDominated = [&](const State& state, size_t parent, int command, uint16_t depth) {
    auto [slot, added] = dominators.try_emplace(dominanceKeyOf(state), NONE);
    for (uint32_t n = slot->second; n != NONE; n = nodes[n].sameKey) {
      if ((!depthsMatter || nodes[n].depth <= depth) &&
          transitions.dominates(nodes[n].state, state)) {
        return true;
      }
    }
    if (nodes.size() >= stateLimit) return false;
    for (uint32_t* link = &slot->second; *link != NONE;) {
      Node& old = nodes[*link];
      if (transitions.dominates(state, old.state)) {
        if (!depthsMatter || depth <= old.depth) old.done = true;
        *link = old.sameKey;
      } else {
        link = &old.sameKey;
      }
    }
    nodes.push_back({state, static_cast<uint32_t>(parent), slot->second, depth,
                     static_cast<uint8_t>(command), false});
    if (progress != nullptr && nodes.size() % SEARCH_PROGRESS_STEP == 0) (*progress)(nodes.size());
    slot->second = static_cast<uint32_t>(nodes.size() - 1);
    return true;
  };

  // The richest state is the likeliest to open new rooms, and the search ends as soon as
  // everything is settled. But keys mislead it while a rifle is still to be taken: the closet
  // opens at one key level, and the richest states are those that have passed it. So while some
  // rifle is not yet known to be taken, the states that can still take one go first.
  auto priority = [&](const State& s, uint16_t depth, int estimate) -> int64_t {
    if (shortest) return -(int64_t{depth + estimate} << 20) + depth;
    return s.health + 10 * s.medpacsHeld + 20 * std::popcount(s.deadAliens) +
           20 * std::popcount(s.keysTaken);
  };
  // The states to expand, best last; in ROOMS, those that can take a rifle in the second.
  std::priority_queue<std::pair<int64_t, uint32_t>> open[2];
  auto push = [&](uint32_t n, int estimate) {
    const State& s = nodes[n].state;
    open[order == Order::ROOMS && transitions.canTakeRifle(s) ? 1 : 0].emplace(
        priority(s, nodes[n].depth, estimate), n);
  };
  bool riflesOpen = order == Order::ROOMS && !riflesSettled(goals, result);
  size_t oldest = 0;  // every node before it is done
  // The next node to expand, or NONE when there is none left.
  auto nextToExpand = [&]() -> uint32_t {
    if (order == Order::BREADTH_FIRST) {
      while (oldest < nodes.size() && nodes[oldest].done) ++oldest;
      return oldest < nodes.size() ? static_cast<uint32_t>(oldest) : NONE;
    }
    for (;;) {
      int from = open[1].empty() ? 0 : 1;
      if (!riflesOpen && !open[0].empty() && (open[1].empty() || open[0].top() > open[1].top())) {
        from = 0;
      }
      if (open[from].empty()) return NONE;
      const uint32_t n = open[from].top().second;
      open[from].pop();
      if (!nodes[n].done) return n;
    }
  };

  result.roomReached[START_X][START_Y] = true;
  const int startEstimate = shortest ? bound.estimate(transitions.start()) : 0;
  if (startEstimate >= NO_WAY) return finish(SearchEnd::NO_WAY_TO_FINAL);
  addUnlessDominated(transitions.start(), 0, 0, 0);
  if (order != Order::BREADTH_FIRST) push(0, startEstimate);
  bool finalFound = false;
  for (size_t taken = 1;; ++taken) {
    if (!shortest && taken % 1024 == 0 && settled(goals, finalDecided, result) &&
        (order == Order::ROOMS || finalFound || !result.finalRoomReached)) {
      return finish(finalFound ? SearchEnd::FINAL_FOUND : SearchEnd::SETTLED);
    }
    const uint32_t current = nextToExpand();
    if (current == NONE) break;
    nodes[current].done = true;
    const State state = nodes[current].state;
    const uint16_t depth = nodes[current].depth;
    if (order != Order::ROOMS && state.room == FINAL_ROOM && !finalFound) {
      result.walkthrough = pathTo(nodes, current);
      if (shortest) return finish(SearchEnd::FINAL_FOUND);
      finalFound = finalDecided = true;
    }
    for (int command = 0; command < COMMAND_COUNT; ++command) {
      if (command == USE_MEDPAC && state.health > transitions.hardestBlow()) continue;
      State next;
      Effects effects;
      if (!transitions.apply(state, command, next, effects)) continue;
      const int x = roomX(state.room);
      const int y = roomY(state.room);
      if (effects.tookRifle) {
        result.rifleTaken[x][y] = true;
        riflesOpen = riflesOpen && !riflesSettled(goals, result);
      }
      if (effects.keyPassedRifle) result.keyPassesRifle[x][y] = true;
      if (order == Order::ROOMS) {
        for (int item : {TAKE_MEDPAC, TAKE_KEY}) {
          if (item == TAKE_KEY && transitions.hasRifle() && next.keyLevel <= RIFLE_KEY_LEVEL)
            continue;
          State taken;
          Effects none;
          if (transitions.apply(next, item, taken, none)) next = taken;
        }
      }
      result.roomReached[roomX(next.room)][roomY(next.room)] = true;
      if (next.room == FINAL_ROOM) result.finalRoomReached = true;
      const int estimate = shortest ? bound.estimate(next) : 0;
      if (estimate >= NO_WAY) continue;
      const size_t before = nodes.size();
      const uint16_t nextDepth = static_cast<uint16_t>(depth + 1);
      if (!addUnlessDominated(next, current, command, nextDepth)) return finish(SearchEnd::LIMIT);
      if (nodes.size() > before && order != Order::BREADTH_FIRST)
        push(static_cast<uint32_t>(nodes.size() - 1), estimate);
    }
  }
  if (finalFound) return finish(SearchEnd::FINAL_FOUND);
  return finish(shortest ? SearchEnd::NO_WAY_TO_FINAL : SearchEnd::SETTLED);
}

// searchStory, telling `progress` (when given) how far it has come.
SearchResult searchReporting(const Story& story, size_t stateLimit,
                             const SearchProgress* progress) {
  SearchResult result;
  const Goals goals(story);
  std::copy(&goals.rooms[0][0], &goals.rooms[0][0] + ROOM_COUNT, &result.relaxedReached[0][0]);
  Transitions transitions(story);
  const LowerBound bound(transitions);
  SearchEnd outcome = SearchEnd::NO_WAY_TO_FINAL;
  if (goals.rooms[FINAL_X][FINAL_Y]) {
    outcome =
        runSearch(goals, transitions, bound, Order::SHORTEST, false, stateLimit, result, progress);
  }
  const bool shortestFound = outcome == SearchEnd::FINAL_FOUND;
  outcome = runSearch(goals, transitions, bound, Order::ROOMS, outcome != SearchEnd::LIMIT,
                      stateLimit, result, progress);
  result.walkthroughUnknown = result.finalRoomReached && !shortestFound;
  result.incomplete = outcome == SearchEnd::LIMIT;
  return result;
}

}  // namespace

SearchResult searchStory(const Story& story, size_t stateLimit) {
  return searchReporting(story, stateLimit, nullptr);
}

SearchResult searchStory(const Story& story, size_t stateLimit, const SearchProgress& progress) {
  return searchReporting(story, stateLimit, &progress);
}

SearchResult searchStoryBreadthFirst(const Story& story, size_t stateLimit) {
  SearchResult result;
  const Goals goals(story);
  std::copy(&goals.rooms[0][0], &goals.rooms[0][0] + ROOM_COUNT, &result.relaxedReached[0][0]);
  Transitions transitions(story);
  const LowerBound bound(transitions);
  const SearchEnd outcome = runSearch(goals, transitions, bound, Order::BREADTH_FIRST, false,
                                      stateLimit, result, nullptr);
  result.incomplete = outcome == SearchEnd::LIMIT;
  result.walkthroughUnknown = result.finalRoomReached && result.walkthrough.empty();
  return result;
}

}  // namespace derelict

// The searches behind storycheck (solver.h): the shortest walkthrough best first by the lower
// bound, then the rooms and rifles richest first; and the breadth-first yardstick. Why their
// answers are those of the plain search: docs/solver.md.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <queue>
#include <vector>

#include "check/lower_bound.h"
#include "check/solver.h"
#include "check/transitions.h"
#include "check/verdict.h"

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

uint64_t hashOf(const DominanceKey& key) {
  uint64_t h = key.low * 0x9e3779b97f4a7c15ULL ^ (key.high + 0x632be59bd9b4e019ULL);
  h ^= h >> 31;
  h *= 0xbf58476d1ce4e5b9ULL;
  return h ^ (h >> 29);
}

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

// The first node of each chain of nodes with one DominanceKey, in a table open by address that
// holds only node numbers: the key of a slot is its node's own. Four bytes a slot, where a map of
// keys took some fifty a key, so that a search at its limit of states stays within 64 MiB.
class ChainHeads {
 public:
  // The slot of the chain of `key`: its first node, or NONE in the empty slot where it goes.
  // Valid until the next call.
  uint32_t& slot(const DominanceKey& key, const std::vector<Node>& nodes) {
    if (2 * (used_ + 1) > slots_.size()) grow(nodes);
    for (size_t i = hashOf(key) & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == NONE) {
        return slots_[i];
      }
      if (dominanceKeyOf(nodes[slots_[i]].state) == key) return slots_[i];
    }
  }
  // Counts the empty slot that slot() gave as used.
  void filled() { ++used_; }

 private:
  void grow(const std::vector<Node>& nodes) {
    std::vector<uint32_t> old(std::max<size_t>(1024, 2 * slots_.size()), NONE);
    old.swap(slots_);
    for (const uint32_t head : old) {
      if (head == NONE) continue;
      size_t i = hashOf(dominanceKeyOf(nodes[head].state)) & (slots_.size() - 1);
      while (slots_[i] != NONE) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = head;
    }
  }

  std::vector<uint32_t> slots_;
  size_t used_ = 0;
};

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
  OutOfReach why[MAP_WIDTH][MAP_HEIGHT] = {};  // why the rooms left out are

  explicit Goals(const Story& story) {
    relaxedReach(story, rooms, INT32_MAX, why);
    relaxedReach(story, rifles, RIFLE_KEY_LEVEL);
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y)
        rifles[x][y] = rifles[x][y] && story.rooms[x][y].hasRifle;
    }
  }

  // Records in `result` what the relaxed searches prove: the rooms and rifles out of reach.
  void recordProofs(const Story& story, SearchResult& result) const {
    std::copy(&rooms[0][0], &rooms[0][0] + ROOM_COUNT, &result.relaxedReached[0][0]);
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        if (!rooms[x][y]) {
          result.outOfReach[x][y] = why[x][y];
        }
        result.rifleNeverTaken[x][y] = story.rooms[x][y].hasRifle && !rifles[x][y];
      }
    }
  }
};

// Records what a search that ran to its end proves: every room it did not reach is out of reach,
// and, with `riflesToo`, every rifle it did not take is never taken. Then tells what is left
// undecided.
void finish(const Story& story, bool ranToItsEnd, bool riflesToo, SearchResult& result) {
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      if (ranToItsEnd && !result.roomReached[x][y] &&
          result.outOfReach[x][y] == OutOfReach::NOT_PROVEN) {
        result.outOfReach[x][y] = OutOfReach::SEARCHED;
      }
      if (ranToItsEnd && riflesToo && story.rooms[x][y].hasRifle && !result.rifleTaken[x][y]) {
        result.rifleNeverTaken[x][y] = true;
      }
      if (roomVerdict(result, x, y) == Verdict::UNDECIDED) result.incomplete = true;
      if (story.rooms[x][y].hasRifle && rifleVerdict(result, x, y) == Verdict::UNDECIDED) {
        result.riflesUndecided = true;
      }
    }
  }
}

// True when every rifle of `goals` is known to be taken in some game.
bool riflesSettled(const Goals& goals, const SearchResult& result) {
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      if (goals.rifles[x][y] && !result.rifleTaken[x][y]) return false;
    }
  }
  return true;
}

// True when the search can find no more rooms or a way to the final room (none to look for when
// `finalDecided`). (A key that passes the rifle's level is not waited for: it is reported where the
// search met it.)
bool roomsSettled(const Goals& goals, bool finalDecided, const SearchResult& result) {
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      if (goals.rooms[x][y] && !result.roomReached[x][y]) return false;
    }
  }
  return finalDecided || result.finalRoomReached || !goals.rooms[FINAL_X][FINAL_Y];
}

// True when the search can find no more rooms, rifles or a way to the final room.
bool settled(const Goals& goals, bool finalDecided, const SearchResult& result) {
  return roomsSettled(goals, finalDecided, result) && riflesSettled(goals, result);
}

// How a search ended: everything settled; the walkthrough found; no way to the final room; the
// rooms and the final room settled but the rifles given up (their cost above the rest's); the
// limit of states.
enum class SearchEnd { SETTLED, FINAL_FOUND, NO_WAY_TO_FINAL, RIFLES_GIVEN_UP, LIMIT };

// How the searches differ in what they keep and in what they add after a command.
struct Rules {
  // A known state dominates a new one only when it is no deeper (the walkthrough searches), or
  // whatever their depths (the rooms search).
  bool depthsMatter;
  // States from which LowerBound::estimate says no game reaches the final room are left out.
  bool useBound;
  // After every command the medpac and the key of the room are taken where taking them gives a
  // state that dominates the one before: a medpac always; a key when no rifle can be taken any
  // more, or the story has none.
  bool takeAtOnce;
};

// The states one search has met, and each one's commands played: what every order of search
// shares. It records in `result` the rooms and rifles that the states it meets reach and take.
class Expansion {
 public:
  Expansion(Transitions& transitions, const LowerBound& bound, Rules rules, size_t stateLimit,
            SearchResult& result, const SearchProgress* progress)
      : transitions_(transitions),
        bound_(bound),
        rules_(rules),
        stateLimit_(stateLimit),
        result_(result),
        progress_(progress) {
    // Room for every state at once: a vector that doubles as it grows would leave the memory of
    // its old copies behind, a third more at the limit. Pages never written cost nothing.
    nodes_.reserve(stateLimit);
  }
  Expansion(const Expansion&) = delete;
  Expansion& operator=(const Expansion&) = delete;
  // Raises result.statesSeen to the states met.
  ~Expansion() { result_.statesSeen = std::max(result_.statesSeen, nodes_.size()); }

  const std::vector<Node>& nodes() const { return nodes_; }
  const State& state(uint32_t n) const { return nodes_[n].state; }
  bool isDone(uint32_t n) const { return nodes_[n].done; }

  // Adds the start state and records its room; returns its estimate (NO_WAY when the bound says
  // no game reaches the final room: then nothing is added).
  int start() {
    result_.roomReached[START_X][START_Y] = true;
    const int estimate = rules_.useBound ? bound_.estimate(transitions_.start()) : 0;
    if (estimate < NO_WAY) add(transitions_.start(), 0, 0, 0);
    return estimate;
  }

  // What expanding one state came to.
  struct Expanded {
    bool atLimit = false;    // a new state found no room within the limit of states
    bool tookRifle = false;  // some command took a rifle
  };

  // Marks nodes[current] done and plays every command on it, recording the rooms reached and the
  // rifles and keys taken; calls added(node, estimate) for each new state it keeps.
  template <typename Added>
  Expanded expand(uint32_t current, Added added) {
    Expanded outcome;
    nodes_[current].done = true;
    const State state = nodes_[current].state;
    const uint16_t depth = nodes_[current].depth;
    for (int command = 0; command < COMMAND_COUNT; ++command) {
      if (command == USE_MEDPAC && state.health > transitions_.hardestBlow()) continue;
      State next;
      Effects effects;
      if (!transitions_.apply(state, command, next, effects)) continue;
      const int x = roomX(state.room);
      const int y = roomY(state.room);
      if (effects.tookRifle) result_.rifleTaken[x][y] = outcome.tookRifle = true;
      if (effects.keyPassedRifle) result_.keyPassesRifle[x][y] = true;
      if (rules_.takeAtOnce) takeWhatOnlyEnriches(next);
      result_.roomReached[roomX(next.room)][roomY(next.room)] = true;
      if (next.room == FINAL_ROOM) result_.finalRoomReached = true;
      const int estimate = rules_.useBound ? bound_.estimate(next) : 0;
      if (estimate >= NO_WAY) continue;
      const size_t before = nodes_.size();
      if (!add(next, current, command, static_cast<uint16_t>(depth + 1))) {
        outcome.atLimit = true;
        return outcome;
      }
      if (nodes_.size() > before) added(static_cast<uint32_t>(nodes_.size() - 1), estimate);
    }
    return outcome;
  }

 private:
  // Takes the medpac here, and the key when no rifle can be taken any more (Rules::takeAtOnce).
  void takeWhatOnlyEnriches(State& next) {
    for (int item : {TAKE_MEDPAC, TAKE_KEY}) {
      if (item == TAKE_KEY && transitions_.hasRifle() && next.keyLevel <= RIFLE_KEY_LEVEL) continue;
      State taken;
      Effects none;
      if (transitions_.apply(next, item, taken, none)) next = taken;
    }
  }

  // Adds `state` unless a known state, no deeper when depths matter, dominates it; false at the
  // limit of states. A known state that the new one dominates leaves the list of dominators: the
  // new one prunes all that it would, but for states shallower than the new one, which are rare
  // after it (a dominator less only costs time). It is not expanded either when it is no
  // shallower than the new one, or when depths do not matter.
  bool add(const State& state, size_t parent, int command, uint16_t depth) {
    uint32_t& head = heads_.slot(dominanceKeyOf(state), nodes_);
    for (uint32_t n = head; n != NONE; n = nodes_[n].sameKey) {
      if ((!rules_.depthsMatter || nodes_[n].depth <= depth) &&
          transitions_.dominates(nodes_[n].state, state)) {
        return true;
      }
    }
    if (nodes_.size() >= stateLimit_) return false;
    if (head == NONE) heads_.filled();
    for (uint32_t* link = &head; *link != NONE;) {
      Node& old = nodes_[*link];
      if (transitions_.dominates(state, old.state)) {
        if (!rules_.depthsMatter || depth <= old.depth) old.done = true;
        *link = old.sameKey;
      } else {
        link = &old.sameKey;
      }
    }
    nodes_.push_back(
        {state, static_cast<uint32_t>(parent), head, depth, static_cast<uint8_t>(command), false});
    head = static_cast<uint32_t>(nodes_.size() - 1);
    if (progress_ != nullptr && nodes_.size() % SEARCH_PROGRESS_STEP == 0) {
      (*progress_)(nodes_.size());
    }
    return true;
  }

  Transitions& transitions_;
  const LowerBound& bound_;
  const Rules rules_;
  const size_t stateLimit_;
  SearchResult& result_;
  const SearchProgress* progress_;
  std::vector<Node> nodes_;
  ChainHeads heads_;
};

// States to expand, each as its priority and its node, best last.
using OpenStates = std::priority_queue<std::pair<int64_t, uint32_t>>;

// The frontier of the walkthrough search: least depth plus LowerBound::estimate first, the
// deepest of those first.
class BestFirstFrontier {
 public:
  void push(const Expansion& expansion, uint32_t n, int estimate) {
    const int64_t depth = expansion.nodes()[n].depth;
    open_.emplace(-((depth + estimate) << 20) + depth, n);
  }
  // The best state not done, taken off the frontier; NONE when there is none.
  uint32_t next(const Expansion& expansion) {
    while (!open_.empty()) {
      const uint32_t n = open_.top().second;
      open_.pop();
      if (!expansion.isDone(n)) return n;
    }
    return NONE;
  }

 private:
  OpenStates open_;
};

// The frontier of the rooms search: the richest state first, the likeliest to open new rooms.
// But keys mislead it while a rifle is still to be taken: the closet opens at one key level,
// and the richest states are those that have passed it. So while some rifle is not yet known to
// be taken, the states that can still take one go first.
class RifleFirstFrontier {
 public:
  RifleFirstFrontier(const Transitions& transitions, bool riflesOpen)
      : transitions_(transitions), riflesOpen_(riflesOpen) {}
  void push(const Expansion& expansion, uint32_t n) {
    const State& s = expansion.state(n);
    const int64_t riches = s.health + 10 * s.medpacsHeld + 20 * std::popcount(s.deadAliens) +
                           20 * std::popcount(s.keysTaken);
    open_[transitions_.canTakeRifle(s) ? 1 : 0].emplace(riches, n);
  }
  void riflesSettled() { riflesOpen_ = false; }
  // The best state not done, taken off the frontier; NONE when there is none.
  uint32_t next(const Expansion& expansion) {
    for (;;) {
      int from = open_[1].empty() ? 0 : 1;
      if (!riflesOpen_ && !open_[0].empty() &&
          (open_[1].empty() || open_[0].top() > open_[1].top())) {
        from = 0;
      }
      if (open_[from].empty()) return NONE;
      const uint32_t n = open_[from].top().second;
      open_[from].pop();
      if (!expansion.isDone(n)) return n;
    }
  }

 private:
  const Transitions& transitions_;
  bool riflesOpen_;
  OpenStates open_[2];  // those that can take a rifle in the second
};

// The frontier of the breadth-first yardstick: the oldest state first.
class OldestFirstFrontier {
 public:
  uint32_t next(const Expansion& expansion) {
    const std::vector<Node>& nodes = expansion.nodes();
    while (oldest_ < nodes.size() && nodes[oldest_].done) ++oldest_;
    return oldest_ < nodes.size() ? static_cast<uint32_t>(oldest_) : NONE;
  }

 private:
  size_t oldest_ = 0;  // every node before it is done
};

// The search for the shortest walkthrough: best first by BestFirstFrontier, every state kept with
// its path, those from which no game reaches the final room left out. The first state in the
// final room it takes ends it, with its path the shortest walkthrough.
SearchEnd searchShortest(Transitions& transitions, const LowerBound& bound, size_t stateLimit,
                         SearchResult& result, const SearchProgress* progress) {
  Expansion expansion(transitions, bound, {true, true, false}, stateLimit, result, progress);
  BestFirstFrontier frontier;
  const int startEstimate = expansion.start();
  if (startEstimate >= NO_WAY) return SearchEnd::NO_WAY_TO_FINAL;
  frontier.push(expansion, 0, startEstimate);
  for (uint32_t current; (current = frontier.next(expansion)) != NONE;) {
    if (expansion.state(current).room == FINAL_ROOM) {
      result.walkthrough = pathTo(expansion.nodes(), current);
      return SearchEnd::FINAL_FOUND;
    }
    const auto push = [&](uint32_t n, int estimate) { frontier.push(expansion, n, estimate); };
    if (expansion.expand(current, push).atLimit) return SearchEnd::LIMIT;
  }
  return SearchEnd::NO_WAY_TO_FINAL;
}

// The search for the rooms and rifles not yet settled: RifleFirstFrontier, the medpac and the
// key that only enrich a state taken at once, and a known state dominates a new one whatever
// their depths. It stops once settled, with `finalDecided` when the final room needs no more
// looking for. Once the rooms and the final room are settled, the rifles left may cost it as many
// more states as the rooms took and `walkthroughStates` (what the walkthrough search met): then it
// gives them up.
SearchEnd searchRooms(const Goals& goals, Transitions& transitions, const LowerBound& bound,
                      bool finalDecided, size_t walkthroughStates, size_t stateLimit,
                      SearchResult& result, const SearchProgress* progress) {
  Expansion expansion(transitions, bound, {false, false, true}, stateLimit, result, progress);
  RifleFirstFrontier frontier(transitions, !riflesSettled(goals, result));
  expansion.start();
  frontier.push(expansion, 0);
  size_t riflesLimit = SIZE_MAX;  // the states at which the rifles are given up
  for (size_t taken = 1;; ++taken) {
    if (taken % 1024 == 0 && roomsSettled(goals, finalDecided, result)) {
      if (riflesSettled(goals, result)) return SearchEnd::SETTLED;
      const size_t rooms = expansion.nodes().size();
      riflesLimit = std::min(riflesLimit, 2 * rooms + walkthroughStates);
      if (rooms >= riflesLimit) return SearchEnd::RIFLES_GIVEN_UP;
    }
    const uint32_t current = frontier.next(expansion);
    if (current == NONE) return SearchEnd::SETTLED;
    const auto push = [&](uint32_t n, int) { frontier.push(expansion, n); };
    const Expansion::Expanded expanded = expansion.expand(current, push);
    if (expanded.tookRifle && riflesSettled(goals, result)) frontier.riflesSettled();
    if (expanded.atLimit) return SearchEnd::LIMIT;
  }
}

// The breadth-first yardstick: oldest first, every command as it comes, no estimate; the shortest
// walkthrough with the first state in the final room it takes, and then the rooms and rifles, all
// in one search. It stops once it has the walkthrough and everything else is settled.
SearchEnd searchBreadthFirst(const Goals& goals, Transitions& transitions, const LowerBound& bound,
                             size_t stateLimit, SearchResult& result) {
  Expansion expansion(transitions, bound, {true, false, false}, stateLimit, result, nullptr);
  OldestFirstFrontier frontier;
  expansion.start();
  bool finalFound = false;
  for (size_t taken = 1;; ++taken) {
    if (taken % 1024 == 0 && settled(goals, finalFound, result) &&
        (finalFound || !result.finalRoomReached)) {
      break;
    }
    const uint32_t current = frontier.next(expansion);
    if (current == NONE) break;
    if (expansion.state(current).room == FINAL_ROOM && !finalFound) {
      result.walkthrough = pathTo(expansion.nodes(), current);
      finalFound = true;
    }
    if (expansion.expand(current, [](uint32_t, int) {}).atLimit) return SearchEnd::LIMIT;
  }
  return finalFound ? SearchEnd::FINAL_FOUND : SearchEnd::SETTLED;
}

// searchStory, telling `progress` (when given) how far it has come.
SearchResult searchReporting(const Story& story, size_t stateLimit,
                             const SearchProgress* progress) {
  SearchResult result;
  Goals goals(story);
  goals.recordProofs(story, result);
  Transitions transitions(story);
  const LowerBound bound(transitions);
  SearchEnd outcome = SearchEnd::NO_WAY_TO_FINAL;
  if (goals.rooms[FINAL_X][FINAL_Y]) {
    outcome = searchShortest(transitions, bound, stateLimit, result, progress);
    // A walkthrough search that ends without one proves that no game reaches the final room.
    if (outcome == SearchEnd::NO_WAY_TO_FINAL) {
      goals.rooms[FINAL_X][FINAL_Y] = false;
      result.outOfReach[FINAL_X][FINAL_Y] = OutOfReach::NO_ALIVE_WAY;
    }
  }
  const bool shortestFound = outcome == SearchEnd::FINAL_FOUND;
  outcome = searchRooms(goals, transitions, bound, outcome != SearchEnd::LIMIT, result.statesSeen,
                        stateLimit, result, progress);
  result.walkthroughUnknown = result.finalRoomReached && !shortestFound;
  finish(story, outcome != SearchEnd::LIMIT, outcome == SearchEnd::SETTLED, result);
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
  goals.recordProofs(story, result);
  Transitions transitions(story);
  const LowerBound bound(transitions);
  const SearchEnd outcome = searchBreadthFirst(goals, transitions, bound, stateLimit, result);
  finish(story, outcome != SearchEnd::LIMIT, outcome != SearchEnd::LIMIT, result);
  result.walkthroughUnknown = result.finalRoomReached && result.walkthrough.empty();
  return result;
}

}  // namespace derelict

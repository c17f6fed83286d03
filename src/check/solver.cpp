// The pruned search. A state keeps only what some later command can tell apart:
//
// - The key level follows from the keys taken, and the damage from the rifles taken; both are
//   kept as the rooms' operations leave them, but they add no states.
// - Every alien but the one of the room the player stands in is either untouched or dead: move
//   refuses to leave a room while its alien lives, so a wounded alien cannot be left behind. So
//   a state holds the set of dead aliens and the strength of the alien here. A dead alien's
//   strength (0 or below) only ever meets the tests "above 0" and "0 or below", so all dead
//   aliens are stored as 0. An alien that starts stronger than ALIEN_CAP is stored as ALIEN_CAP:
//   no game takes more than 508 off it (see ALIEN_CAP), so in every game both strengths stay
//   above 500, where shoot answers alike and move refuses alike.
// - `searched` only changes what look prints, and look is never tried.
// - Once the key level is above the rifle's level it never comes back (keys only raise it), so
//   no rifle can be taken any more and which ones were taken is forgotten.
//
// A state A dominates a state B when both stand in the same room and A can answer every command
// sequence of B with the same commands, keeping each of the relations below, so that A reaches
// every room B reaches, alive, after as many commands. The search drops B when such an A is
// already known at the same depth or less; then the rooms reached, the length of the shortest
// walkthrough and the rifles taken stay what the plain search finds. The relations, command by
// command (Room::move, take, use, shoot):
//
// 1. health(A) >= health(B). shoot takes the same blow or less from A (see 2), use medpac heals
//    A to min(hA + 10, 15) >= min(hB + 10, 15); nothing else changes health. So A is alive
//    whenever B is.
// 2. Every alien is as weak in A as in B or dead (dead(A) contains dead(B), the alien here is at
//    most as strong). move: an alien that lets B out lets A out. shoot: if A's alien is dead, A
//    loses nothing; else A's strength after the shot, a - dA, is at most B's, b - dB (dA >= dB by
//    3), and the blow only grows with the strength after the shot (0, 2, 3, 4), so A loses no
//    more than B; A's alien dies no later than B's.
// 3. damage(A) >= damage(B): see 2; damage only changes by take rifle.
// 4. medpacs: held(A) >= held(B) + the number of medpacs A took and B did not. B takes one A
//    took: A's take finds none, and the difference shrinks by one, as the number does. B takes
//    one both still have: both hold one more. B uses one: A has one too (held(A) >= held(B)).
//    A pack is never full: a story has at most 20 medpacs, the pack's capacity.
// 5. keys and rifles. Not every more is better: the rifle's closet opens at one exact key level,
//    so a higher key level can lose the rifle. While B's key level is at most the rifle's level
//    and the story has a rifle, A must have taken exactly the keys and rifles B took (then take
//    and move answer both alike, and A takes the rifle, and passes its level, where B does). Once
//    B's level is above the rifle's level, or without a rifle, the keys A took must include
//    those B took: move opens for A whatever it opens for B (level(A) >= level(B)), a key B takes
//    A either takes too or has, and no rifle can be taken by either.
//
// One command is left out where it cannot shorten a game: use medpac while health is above the
// hardest blow a shot can cost. In any game, such a use can move to just before the first later
// shot that would kill without it (or go, if there is none): up to there health stays above 0
// without it, and after it the player has min(h - loss + 10, 15) >= min(h + 10, 15) - loss, as
// much as before. The game keeps its length, and its commands stay in order otherwise.
//
// The search for the shortest walkthrough takes the states best first: least depth plus
// estimate, a lower bound on the commands from the state to the final room that falls by at most
// one with each command. Then the first state in the final room that it takes has the least
// depth of all: some game G is shortest, with n commands; while the search has not ended, a
// state of depth k that can still reach the final room in n - k commands waits to be taken (at
// the start, the start state; a taken one hands this on to its next state on G, and a state that
// prunes or drops such a state, being no deeper and dominating it, can do the same commands (or
// as many, by the rule on use medpac above), so it is just as deep and can reach the final room in
// as many; dropping only goes to a strictly stronger state, so this ends). Its depth plus estimate
// is at most n, and a state in the final room of depth above n comes later. The estimate, for a
// state outside the final room:
//
//   moves + shots + uses + takes
//
// - moves: the fewest moves to the final room through exits with any key and with every alien
//   dead; move changes it by one at most, and no other command changes it.
// - The aliens ahead: the one of the room here while it lives, and the living one of every room
//   (but this and the final room) on every way there; the player kills each before he reaches
//   the final room (move refuses to leave a room while its alien lives). A way from the room
//   after a move leads on a way from the room before, so the aliens ahead only lose one by
//   shoot. With D the rifle's damage while a rifle can still be taken (key level at most the
//   rifle's level, a rifle left) and the player's damage otherwise, the table of each room's
//   alien at each strength holds what shoot with damage D costs until it dies: a number of shots
//   and a loss of health. No game kills it with fewer shots or less loss: damage never exceeds
//   D, and the blow only grows with the strength after the shot, so the i-th shot of any game
//   leaves the alien at least as strong as the i-th with D and costs at least as much. One shot
//   with damage d <= D takes one shot off the count and at most its own blow off the loss; the
//   shot that kills costs nothing and leaves no shot. D can only fall (the key passes the level,
//   the last rifle is taken and D stays the rifle's damage), which only raises the estimate.
// - shots: their sum. An alien that shoot cannot weaken (no alien to shoot, but a strength above
//   0) can never be passed: the estimate is then NO_WAY.
// - uses: the fewest medpacs to use so that health, 10 more for each (MEDPAC_HEALING), stays above
//   the loss: ceil((loss + 1 - health) / 10), at least 0. A shot lowers health and loss alike;
//   use medpac raises health by 10 at most, so uses falls by one at most.
// - takes: uses less the medpacs held, at least 0. take medpac lowers it by one at most; use
//   medpac lowers uses and the medpacs held together.
// When uses is above the medpacs held and left in the rooms, no game goes on to the final room:
// the estimate is NO_WAY, and the search leaves the state out.
#include "check/solver.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>
#include <queue>
#include <unordered_map>

#include "game/command.h"
#include "support/console.h"
#include "world/player.h"

namespace derelict {

namespace {

// The progress report of the searchStory call under way, if it asked for one.
thread_local const SearchProgress* searchProgress = nullptr;

constexpr int ROOM_COUNT = MAP_WIDTH * MAP_HEIGHT;
constexpr int FINAL_ROOM = FINAL_X * MAP_HEIGHT + FINAL_Y;
constexpr int START_ROOM = START_X * MAP_HEIGHT + START_Y;

// The strongest alien a state stores. A game has at most 20 medpacs, so the player can lose at
// most 15 - 1 + 20 * 10 = 214 health; every shot that leaves an alien alive costs at least 2, so
// a game has at most 107 such shots and 20 killing shots, of at most 4 damage each: 508 in all.
constexpr int32_t ALIEN_CAP = 1024;

// What the estimate says when no game goes on to the final room.
constexpr int NO_WAY = 1 << 20;

uint32_t bitOf(int room) { return uint32_t{1} << room; }

struct State {
  uint32_t keysTaken = 0;
  uint32_t medpacsTaken = 0;
  uint32_t riflesTaken = 0;
  uint32_t deadAliens = 0;
  int16_t alien = 0;  // the strength of the alien of the room the player stands in
  int8_t room = START_ROOM;
  int8_t health = START_HEALTH;
  int8_t keyLevel = START_KEY_LEVEL;
  int8_t damage = START_DAMAGE;
  int8_t medpacsHeld = 0;
};

enum SearchCommand {
  NORTH,
  SOUTH,
  EAST,
  WEST,
  TAKE_KEY,
  TAKE_MEDPAC,
  TAKE_RIFLE,
  USE_MEDPAC,
  SHOOT,
  COMMAND_COUNT
};

// The commands the search tries, in the order of SearchCommand, as the player types them.
const char* const COMMAND_LINES[COMMAND_COUNT] = {"north",      "south",      "east",
                                                  "west",       "take key",   "take medpac",
                                                  "take rifle", "use medpac", "shoot"};

// The same commands as the game reads them.
struct SearchCommands {
  SearchCommands() {
    for (int c = 0; c < COMMAND_COUNT; ++c) command[c] = readCommand(COMMAND_LINES[c]);
  }
  Command command[COMMAND_COUNT];
};
const SearchCommands COMMANDS;

// What one command did besides changing the state.
struct Events {
  bool tookRifle = false;
  bool keyPassedRifle = false;
};

// Carries out commands through the rooms' own operations on text-free copies of the story's
// rooms, with the output thrown away.
class Game {
 public:
  explicit Game(const Story& story) : sink_(nullptr), console_(sink_, sink_) {
    for (int r = 0; r < ROOM_COUNT; ++r) {
      Room& room = rooms_[r];
      room = story.rooms[r / MAP_HEIGHT][r % MAP_HEIGHT];
      room.description.clear();
      room.lookText.clear();
      room.commText.clear();
      strength_[r] = static_cast<int16_t>(std::clamp(room.alienHealth, 0, ALIEN_CAP));
      if (room.hasRifle) rifles_ |= bitOf(r);
    }
    start_.alien = strength_[START_ROOM];
    for (int r = 0; r < ROOM_COUNT; ++r) {
      if (rooms_[r].hasMedpac) medpacs_ |= bitOf(r);
      if (strength_[r] > 0) aliens_ |= bitOf(r);
    }
    mapWays();
    for (int d = 0; d < 2; ++d) {
      for (int r = 0; r < ROOM_COUNT; ++r)
        tabulateFight(r, d == 0 ? START_DAMAGE : RIFLE_DAMAGE, d);
    }
    Room strongest;
    strongest.hasAlien = true;
    strongest.alienHealth = ALIEN_CAP;
    Player unarmed(console_);
    unarmed.health = ALIEN_CAP;
    unarmed.damage = 0;
    strongest.shoot(unarmed, console_);
    hardestBlow_ = ALIEN_CAP - unarmed.health;
  }

  const State& start() const { return start_; }
  // The most health one shot can cost: no game needs a medpac used while health is above it.
  int32_t hardestBlow() const { return hardestBlow_; }
  bool hasRifle() const { return rifles_ != 0; }

  // Sets `next` to `state` after `command`, played as the game plays it. Returns false when the
  // game ends there (the player dies, or an ending is shown), or when the outcome cannot be
  // stored (a wounded alien left behind, which the rooms never allow).
  bool apply(const State& state, int command, State& next, Events& events) {
    const int here = state.room;
    const uint32_t bit = bitOf(here);
    Room room = rooms_[here];
    room.hasKey = room.hasKey && (state.keysTaken & bit) == 0;
    room.hasMedpac = room.hasMedpac && (state.medpacsTaken & bit) == 0;
    room.hasRifle = room.hasRifle && (state.riflesTaken & bit) == 0;
    room.alienHealth = state.alien;
    const bool keyBefore = room.hasKey;
    const bool medpacBefore = room.hasMedpac;
    const bool rifleBefore = room.hasRifle;
    Player player(console_);
    player.health = state.health;
    player.keyLevel = state.keyLevel;
    player.damage = state.damage;
    player.posX = here / MAP_HEIGHT;
    player.posY = here % MAP_HEIGHT;
    for (int32_t i = 0; i < state.medpacsHeld; ++i) player.inventory.push("medpac");
    if (playCommand(COMMANDS.command[command], room, player, console_) != Outcome::GOES_ON) {
      return false;
    }
    const int32_t keyLevel = player.keyLevel;
    const int32_t posX = player.posX;
    const int32_t posY = player.posY;

    next = state;
    next.health = static_cast<int8_t>(player.health);
    next.keyLevel = static_cast<int8_t>(keyLevel);
    next.damage = static_cast<int8_t>(player.damage);
    next.medpacsHeld = static_cast<int8_t>(player.inventory.size());
    if (keyBefore && !room.hasKey) next.keysTaken |= bit;
    if (medpacBefore && !room.hasMedpac) next.medpacsTaken |= bit;
    if (rifleBefore && !room.hasRifle) next.riflesTaken |= bit;
    events.tookRifle = rifleBefore && !room.hasRifle;
    events.keyPassedRifle = state.keyLevel <= RIFLE_KEY_LEVEL && keyLevel > RIFLE_KEY_LEVEL &&
                            (rifles_ & ~next.riflesTaken) != 0;
    if (keyLevel > RIFLE_KEY_LEVEL) next.riflesTaken = 0;

    const int32_t alien = std::max(room.alienHealth, 0);
    if (alien == 0 && strength_[here] > 0) next.deadAliens |= bit;
    const int there = posX * MAP_HEIGHT + posY;
    if (there == here) {
      next.alien = static_cast<int16_t>(alien);
      return true;
    }
    if (alien != 0 && alien != strength_[here]) return false;
    next.room = static_cast<int8_t>(there);
    next.alien = (next.deadAliens & bitOf(there)) != 0 ? 0 : strength_[there];
    return true;
  }

  // A lower bound on the commands from `state` to the final room (see the top of this file), and
  // NO_WAY when no game goes on from `state` to the final room.
  int estimate(const State& state) const {
    if (state.room == FINAL_ROOM) return 0;
    if (distance_[state.room] == NO_WAY) return NO_WAY;
    const bool rifleLeft = state.keyLevel <= RIFLE_KEY_LEVEL && (rifles_ & ~state.riflesTaken) != 0;
    const int d = state.damage == RIFLE_DAMAGE || rifleLeft ? 1 : 0;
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
    for (uint32_t ahead = cuts_[state.room] & aliens_ & ~state.deadAliens; ahead != 0;
         ahead &= ahead - 1) {
      const int room = std::countr_zero(ahead);
      if (!fight(room, strength_[room])) return NO_WAY;
    }
    const int uses = std::max(0, (loss + 1 - state.health + MEDPAC_HEALING - 1) / MEDPAC_HEALING);
    const int left = state.medpacsHeld + std::popcount(medpacs_ & ~state.medpacsTaken);
    if (uses > left) return NO_WAY;
    return distance_[state.room] + shots + uses + std::max(0, uses - state.medpacsHeld);
  }

  // True when `a` dominates `b` (see the top of this file); both stand in the same room.
  bool dominates(const State& a, const State& b) const {
    if (a.health < b.health || a.alien > b.alien || a.damage < b.damage) return false;
    if ((a.deadAliens & b.deadAliens) != b.deadAliens) return false;
    if (a.medpacsHeld < b.medpacsHeld + std::popcount(a.medpacsTaken & ~b.medpacsTaken)) {
      return false;
    }
    if (hasRifle() && b.keyLevel <= RIFLE_KEY_LEVEL) {
      return a.keysTaken == b.keysTaken && a.riflesTaken == b.riflesTaken && a.damage == b.damage;
    }
    return (a.keysTaken & b.keysTaken) == b.keysTaken;
  }

 private:
  // What killing an alien of some strength costs at least, with one damage for every shot.
  struct Fight {
    int shots;  // NO_WAY when shoot cannot weaken it
    int loss;   // the health the player loses in all
  };

  // Sets distance_ and cuts_ from the exits, whatever their keys, that move takes out of each
  // room once its alien is dead.
  void mapWays() {
    uint32_t ways[ROOM_COUNT] = {};
    for (int r = 0; r < ROOM_COUNT; ++r) {
      Room room = rooms_[r];
      room.alienHealth = 0;
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        Player player(console_);
        player.keyLevel = INT32_MAX;
        player.posX = r / MAP_HEIGHT;
        player.posY = r % MAP_HEIGHT;
        room.move(static_cast<Direction>(d), player, console_);
        const int there = player.posX * MAP_HEIGHT + player.posY;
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
        if (distance[FINAL_ROOM] == NO_WAY) cuts_[r] |= bitOf(barred);
      }
    }
  }

  // Fills fights_[index][room] by shooting the room's alien at each strength up to its own.
  void tabulateFight(int r, int32_t damage, int index) {
    std::vector<Fight>& fights = fights_[index][r];
    fights.assign(static_cast<size_t>(strength_[r]) + 1, Fight{0, 0});
    for (int32_t strength = 1; strength <= strength_[r]; ++strength) {
      Room room = rooms_[r];
      room.alienHealth = strength;
      Player player(console_);
      player.damage = damage;
      room.shoot(player, console_);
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

  std::ostream sink_;
  Console console_;
  Room rooms_[ROOM_COUNT];
  int16_t strength_[ROOM_COUNT] = {};
  uint32_t medpacs_ = 0;
  uint32_t aliens_ = 0;             // rooms whose alien lives at the start
  int distance_[ROOM_COUNT] = {};   // the fewest moves to the final room, or NO_WAY
  uint32_t cuts_[ROOM_COUNT] = {};  // rooms, other than this and the final room, on every way there
  std::vector<Fight> fights_[2][ROOM_COUNT];  // with START_DAMAGE, with RIFLE_DAMAGE
  uint32_t rifles_ = 0;
  int32_t hardestBlow_ = 0;
  State start_;
};

// The parts of a state that must be equal for one to dominate the other; the rest (health,
// medpacs held, the alien here) is compared in Game::dominates.
struct Key {
  uint64_t low;
  uint64_t high;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& key) const {
    uint64_t h = key.low * 0x9e3779b97f4a7c15ULL ^ (key.high + 0x632be59bd9b4e019ULL);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

Key keyOf(const State& s) {
  const uint64_t room = static_cast<uint8_t>(s.room);
  const uint64_t damage = static_cast<uint8_t>(s.damage);
  return {uint64_t{s.keysTaken} | uint64_t{s.medpacsTaken} << 32,
          uint64_t{s.riflesTaken} | room << 20 | damage << 25 | uint64_t{s.deadAliens} << 32};
}

struct Node {
  State state;
  uint32_t parent;
  uint32_t sameKey;  // the next node with the same Key, or NONE
  uint16_t depth;
  uint8_t command;
  bool dropped;  // dominated by a later state, so never expanded
};

constexpr uint32_t NONE = UINT32_MAX;

std::vector<std::string> pathTo(const std::vector<Node>& nodes, size_t goal) {
  std::vector<std::string> path;
  for (size_t n = goal; n != 0; n = nodes[n].parent)
    path.push_back(COMMAND_LINES[nodes[n].command]);
  std::reverse(path.begin(), path.end());
  return path;
}

// True when the search can find no more rooms, rifles or a way to the final room (none to look for
// when `finalDecided`). (A key that passes the rifle's level is not waited for: it is reported
// where the search met it.)
bool settled(const Story& story, bool finalDecided, const SearchResult& result) {
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      if (!result.relaxedReached[x][y]) continue;
      if (!result.roomReached[x][y]) return false;
      const Room& room = story.rooms[x][y];
      if (room.hasRifle && !result.rifleTaken[x][y]) return false;
    }
  }
  return finalDecided || result.finalRoomReached || !result.relaxedReached[FINAL_X][FINAL_Y];
}

enum class SearchEnd { SETTLED, FINAL_FOUND, NO_WAY_TO_FINAL, LIMIT };

// One search from the start. With `shortest` it goes best first by the number of commands so far
// plus Game::estimate, keeps the path to every state, leaves out the states from which no game
// reaches the final room, and stops when the best state is in the final room: its path is then the
// shortest walkthrough. Without it, it looks for rooms only, richest state first: after every
// command it takes the medpac and the key of the room where taking them gives a state that
// dominates the one before (a medpac always; a key when no rifle can be taken any more, or the
// story has none), and a known state dominates a new one whatever their depths; it stops once
// settled, with `finalDecided` when the final room needs no more looking for.
SearchEnd search(const Story& story, Game& game, bool shortest, bool finalDecided,
                 size_t stateLimit, SearchResult& result) {
  std::vector<Node> nodes;
  auto finish = [&](SearchEnd outcome) {
    result.statesSeen = std::max(result.statesSeen, nodes.size());
    return outcome;
  };
  std::unordered_map<Key, uint32_t, KeyHash> firstWithKey;

  // Adds `state` unless a known state, no deeper when depths matter, dominates it; false at the
  // limit of states. A known state that the new one dominates leaves the list of dominators: the
  // new one prunes all that it would, but for states shallower than the new one, which are rare
  // after it (a dominator less only costs time). It is not expanded either when it is no
  // shallower than the new one, or when depths do not matter.
  auto add = [&](const State& state, size_t parent, int command, uint16_t depth) {
    auto [slot, added] = firstWithKey.try_emplace(keyOf(state), NONE);
    for (uint32_t n = slot->second; n != NONE; n = nodes[n].sameKey) {
      if ((!shortest || nodes[n].depth <= depth) && game.dominates(nodes[n].state, state)) {
        return true;
      }
    }
    if (nodes.size() >= stateLimit) return false;
    for (uint32_t* link = &slot->second; *link != NONE;) {
      Node& old = nodes[*link];
      if (game.dominates(state, old.state)) {
        if (!shortest || depth <= old.depth) old.dropped = true;
        *link = old.sameKey;
      } else {
        link = &old.sameKey;
      }
    }
    nodes.push_back({state, static_cast<uint32_t>(parent), slot->second, depth,
                     static_cast<uint8_t>(command), false});
    if (searchProgress && nodes.size() % SEARCH_PROGRESS_STEP == 0) (*searchProgress)(nodes.size());
    slot->second = static_cast<uint32_t>(nodes.size() - 1);
    return true;
  };

  // Looking for rooms only, the richest state goes first: it is the likeliest to open new rooms,
  // and the search ends as soon as everything is settled. Looking for the shortest way, the state
  // with the least depth plus estimate goes first, the deepest of those first.
  auto priority = [&](const State& s, uint16_t depth, int estimate) -> int64_t {
    if (shortest) return -(int64_t{depth + estimate} << 20) + depth;
    return s.health + 10 * s.medpacsHeld + 20 * std::popcount(s.deadAliens) +
           20 * std::popcount(s.keysTaken);
  };
  std::priority_queue<std::pair<int64_t, uint32_t>> open;

  result.roomReached[START_X][START_Y] = true;
  const int startEstimate = shortest ? game.estimate(game.start()) : 0;
  if (startEstimate >= NO_WAY) return finish(SearchEnd::NO_WAY_TO_FINAL);
  add(game.start(), 0, 0, 0);
  open.emplace(priority(game.start(), 0, startEstimate), 0);
  size_t taken = 0;
  while (!open.empty()) {
    const size_t current = open.top().second;
    open.pop();
    if (!shortest && ++taken % 1024 == 0 && settled(story, finalDecided, result)) {
      return finish(SearchEnd::SETTLED);
    }
    if (nodes[current].dropped) continue;
    const State state = nodes[current].state;
    const uint16_t depth = nodes[current].depth;
    if (shortest && state.room == FINAL_ROOM) {
      result.walkthrough = pathTo(nodes, current);
      return finish(SearchEnd::FINAL_FOUND);
    }
    for (int command = 0; command < COMMAND_COUNT; ++command) {
      if (command == USE_MEDPAC && state.health > game.hardestBlow()) continue;
      State next;
      Events events;
      if (!game.apply(state, command, next, events)) continue;
      const int x = state.room / MAP_HEIGHT;
      const int y = state.room % MAP_HEIGHT;
      if (events.tookRifle) result.rifleTaken[x][y] = true;
      if (events.keyPassedRifle) result.keyPassesRifle[x][y] = true;
      if (!shortest) {
        for (int take : {TAKE_MEDPAC, TAKE_KEY}) {
          if (take == TAKE_KEY && game.hasRifle() && next.keyLevel <= RIFLE_KEY_LEVEL) continue;
          State taken;
          Events none;
          if (game.apply(next, take, taken, none)) next = taken;
        }
      }
      result.roomReached[next.room / MAP_HEIGHT][next.room % MAP_HEIGHT] = true;
      if (next.room == FINAL_ROOM) result.finalRoomReached = true;
      const int estimate = shortest ? game.estimate(next) : 0;
      if (estimate >= NO_WAY) continue;
      const size_t before = nodes.size();
      const uint16_t nextDepth = static_cast<uint16_t>(depth + 1);
      if (!add(next, current, command, nextDepth)) return finish(SearchEnd::LIMIT);
      if (nodes.size() > before)
        open.emplace(priority(next, nextDepth, estimate), nodes.size() - 1);
    }
  }
  return finish(shortest ? SearchEnd::NO_WAY_TO_FINAL : SearchEnd::SETTLED);
}

}  // namespace

SearchResult searchStory(const Story& story, size_t stateLimit, const SearchProgress& progress) {
  searchProgress = &progress;
  SearchResult result = searchStory(story, stateLimit);
  searchProgress = nullptr;
  return result;
}

SearchResult searchStory(const Story& story, size_t stateLimit) {
  SearchResult result;
  relaxedReach(story, result.relaxedReached);
  Game game(story);
  SearchEnd outcome = SearchEnd::NO_WAY_TO_FINAL;
  if (result.relaxedReached[FINAL_X][FINAL_Y]) {
    outcome = search(story, game, true, false, stateLimit, result);
  }
  const bool shortestFound = outcome == SearchEnd::FINAL_FOUND;
  outcome = search(story, game, false, outcome != SearchEnd::LIMIT, stateLimit, result);
  result.walkthroughUnknown = result.finalRoomReached && !shortestFound;
  result.incomplete = outcome == SearchEnd::LIMIT;
  return result;
}

void relaxedReach(const Story& story, bool reached[MAP_WIDTH][MAP_HEIGHT]) {
  std::ostream sink(nullptr);
  Console console(sink, sink);
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) reached[x][y] = false;
  }
  reached[START_X][START_Y] = true;
  for (bool grew = true; grew;) {
    grew = false;
    // What the rooms reached so far offer, all at once.
    Player strongest(console);
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        if (!reached[x][y]) continue;
        Room room = story.rooms[x][y];
        room.take("key", strongest, console);
        Player atRifleLevel(console);
        atRifleLevel.keyLevel = RIFLE_KEY_LEVEL;
        room.take("rifle", atRifleLevel, console);
        room.take("medpac", atRifleLevel, console);
        atRifleLevel.health = 0;
        room.use("medpac", atRifleLevel, console);
        strongest.health += atRifleLevel.health;
        if (atRifleLevel.damage == RIFLE_DAMAGE) strongest.damage = RIFLE_DAMAGE;
      }
    }
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        if (!reached[x][y]) continue;
        Room room = story.rooms[x][y];
        // One fight with every medpac at hand; shoot ends the game in the final room.
        if (!(x == FINAL_X && y == FINAL_Y)) {
          Player fighter(console);
          fighter.health = strongest.health;
          fighter.damage = strongest.damage;
          while (fighter.health > 0 && room.hasAlien && room.alienHealth > 0) {
            room.shoot(fighter, console);
          }
        }
        for (int d = 0; d < DIRECTION_COUNT; ++d) {
          Player walker(console);
          walker.keyLevel = strongest.keyLevel;
          walker.posX = x;
          walker.posY = y;
          room.move(static_cast<Direction>(d), walker, console);
          if (!reached[walker.posX][walker.posY]) reached[walker.posX][walker.posY] = grew = true;
        }
      }
    }
  }
}

}  // namespace derelict

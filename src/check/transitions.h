#ifndef DERELICT_CHECK_TRANSITIONS_H_
#define DERELICT_CHECK_TRANSITIONS_H_

// The transition model of storycheck's searches: a compact game state, the commands the searches
// try, one command played on a state by the rooms' own operations, and dominance between states.
// What a state may leave out, and why dominance keeps every answer: docs/solver.md.

#include <cstdint>
#include <ostream>

#include "game/command.h"
#include "support/console.h"
#include "world/player.h"
#include "world/room.h"
#include "world/story.h"

namespace derelict::solver {

// Rooms are known by roomIndex; a set of rooms is a word with the bit of each.
inline constexpr int FINAL_ROOM = roomIndex(FINAL_X, FINAL_Y);
inline constexpr int START_ROOM = roomIndex(START_X, START_Y);

// The bit of `room` in a set of rooms.
inline uint32_t bitOf(int room) { return uint32_t{1} << room; }

// The strongest alien a state stores: no game takes more than 508 off an alien (docs/solver.md).
inline constexpr int32_t ALIEN_CAP = 1024;

// One game state as the searches keep it (docs/solver.md, "The state").
struct State {
  uint32_t keysTaken = 0;     // the rooms whose key is taken
  uint32_t medpacsTaken = 0;  // the rooms whose medpac is taken
  uint32_t riflesTaken = 0;   // the rooms whose rifle is taken; forgotten past the rifle's level
  uint32_t deadAliens = 0;    // the rooms whose alien was alive at the start and is dead
  int16_t alien = 0;          // the strength of the alien of the room the player stands in
  int8_t room = START_ROOM;
  int8_t health = START_HEALTH;
  int8_t keyLevel = START_KEY_LEVEL;
  int8_t damage = START_DAMAGE;
  int8_t medpacsHeld = 0;
};

// The commands the searches try, in the order they try them: the four directions, in the order
// of Direction, then the item commands and shoot.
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
// The lines the player types for the commands after the four directions, in that order.
inline constexpr const char* ITEM_COMMAND_LINES[COMMAND_COUNT - TAKE_KEY] = {
    "take key", "take medpac", "take rifle", "use medpac", "shoot"};

// The command `command` (a SearchCommand) as the game reads it from its line.
const Command& searchCommand(int command);

// What one command did besides changing the state.
struct Effects {
  bool tookRifle = false;       // take rifle took one
  bool keyPassedRifle = false;  // a key raised the level past the rifle's while a rifle was left
};

// The games of one story, step by step: plays commands on States through the rooms' own
// operations, on text-free copies of the story's rooms, with the output thrown away.
class Transitions {
 public:
  explicit Transitions(const Story& story);
  Transitions(const Transitions&) = delete;  // the console writes to the sink it holds
  Transitions& operator=(const Transitions&) = delete;

  const State& start() const { return start_; }  // the state before the first command

  // Sets `next` to `state` after `command`, played as the game plays it, and `effects` to what it
  // did. Returns false when the game ends there (the player dies, or an ending is shown), or when
  // the outcome cannot be stored (a wounded alien left behind, which the rooms never allow).
  bool apply(const State& state, int command, State& next, Effects& effects);

  // True when `a` dominates `b` (docs/solver.md, "Dominance"); both stand in the same room.
  bool dominates(const State& a, const State& b) const;

  // The most health one shot can cost: no game needs a medpac used while health is above it.
  int32_t hardestBlow() const { return hardestBlow_; }
  bool hasRifle() const { return rifles_ != 0; }  // true when some room holds a rifle
  // True when take rifle can still succeed in some game that goes on from `state`.
  bool canTakeRifle(const State& state) const {
    return state.keyLevel <= RIFLE_KEY_LEVEL && (rifles_ & ~state.riflesTaken) != 0;
  }

  // The story's room `room` as at the start, without its texts.
  const Room& room(int room) const { return rooms_[room]; }
  // The strength a state stores for the alien of `room` while it is untouched: 0 for none or one
  // dead from the start, at most ALIEN_CAP.
  int16_t strength(int room) const { return strength_[room]; }
  uint32_t medpacRooms() const { return medpacs_; }  // the rooms holding a medpac at the start
  uint32_t keyRooms() const { return keys_; }        // the rooms holding a key at the start
  uint32_t rifleRooms() const { return rifles_; }    // the rooms holding a rifle at the start
  uint32_t alienRooms() const { return aliens_; }    // the rooms whose alien lives at the start

 private:
  std::ostream sink_;
  Console console_;
  Room rooms_[ROOM_COUNT];
  int16_t strength_[ROOM_COUNT] = {};
  uint32_t medpacs_ = 0;
  uint32_t keys_ = 0;
  uint32_t aliens_ = 0;
  uint32_t rifles_ = 0;
  int32_t hardestBlow_ = 0;
  State start_;
  Player player_;  // the player of the command being played
};

}  // namespace derelict::solver

#endif  // DERELICT_CHECK_TRANSITIONS_H_

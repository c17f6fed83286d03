#ifndef DERELICT_WORLD_ROOM_H_
#define DERELICT_WORLD_ROOM_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "support/console.h"
#include "world/map.h"
#include "world/player.h"
#include "world/story_file.h"

namespace derelict {

// The rifle's damage and the exact key level at which its closet opens and it can be taken.
inline constexpr int32_t RIFLE_DAMAGE = 4;
inline constexpr int32_t RIFLE_KEY_LEVEL = 3;
// What one medpac heals, and the most health it can bring.
inline constexpr int32_t MEDPAC_HEALING = 10;
inline constexpr int32_t MEDPAC_CEILING = 15;

// The four ways out of a room, in the order the record gives their exits and keys.
enum class Direction { NORTH, SOUTH, EAST, WEST };
inline constexpr int DIRECTION_COUNT = 4;

// One location of the ship, as its record in the story file describes it, and everything it
// does when the player acts in it. A room keeps no reference to the player: each operation
// receives the player it may read or change, and reports every outcome by printing to the
// console it is given.
class Room {
 public:
  // The values of one record, in the order `read` takes them from the story file.
  enum Field {
    DESCRIPTION,
    LOOK_TEXT,
    SEARCHED,
    HAS_ALIEN,
    HAS_COMM_STATION,
    HAS_MEDPAC,
    HAS_RIFLE,
    HAS_KEY,
    EXIT_NORTH,
    EXIT_SOUTH,
    EXIT_EAST,
    EXIT_WEST,
    ALIEN_HEALTH,
    KEY_NORTH,
    KEY_SOUTH,
    KEY_EAST,
    KEY_WEST,
    COMM_TEXT,
    FIELD_COUNT
  };

  Room() = default;
  // True when every value of the two records is the same.
  bool operator==(const Room&) const = default;

  // Consumes one record (the values of FIELDS in their order, the rest of the line after the
  // last number included) from `storyFile` and stores it. After a failed read, stores nothing
  // more. Which room it is, for messages, is `storyFile`'s to say.
  void read(StoryFile& storyFile);

  // Prints the arrival text: the built-in encounter for an alien strength that has one (see
  // encounterText), otherwise the description, wrapped.
  void enter(Console& console) const;
  // Marks the room searched; prints the open rifle closet at key level 3 while the rifle is
  // here, otherwise the lookText, wrapped.
  void look(const Player& player, Console& console);
  // Takes `item` if the room has it (a key raises the player's key level, a medpac goes into
  // the inventory, the rifle sets the damage) and prints the outcome.
  void take(std::string_view item, Player& player, Console& console);
  // Uses `item`: "comm" prints the CommStation's commText, "medpac" heals from the inventory.
  void use(std::string_view item, Player& player, Console& console);
  // Shoots the room's alien, lets it strike back at the player's health and prints the status;
  // prints the kill message once the alien is dead, or that there is nothing to shoot.
  void shoot(Player& player, Console& console);
  // Moves the player one room that way if the exit exists, the key level opens it and no living
  // alien blocks it; prints nothing on success and the reason otherwise. Never leaves the map.
  void move(Direction direction, Player& player, Console& console) const;

  // The record, in the order of the story file.
  bool searched = false;
  bool hasAlien = false;
  bool hasCommStation = false;
  bool hasMedpac = false;
  bool hasRifle = false;
  bool hasKey = false;
  bool exitNorth = false;
  bool exitSouth = false;
  bool exitEast = false;
  bool exitWest = false;
  std::string description;
  std::string lookText;
  std::string commText;
  int32_t alienHealth = 0;
  int32_t keyNorth = 0;
  int32_t keySouth = 0;
  int32_t keyEast = 0;
  int32_t keyWest = 0;
};

// One field of the record: its name in messages and listings, what kind of value it holds (and so
// how it is read and written) and the member it fills;
// of the three member pointers, the one of its kind is set.
struct FieldInfo {
  const char* name;
  ValueKind kind;
  std::string Room::*text;
  bool Room::*flag;
  int32_t Room::*number;
};

// The fields in the order the story file gives them, indexed by Room::Field.
inline constexpr FieldInfo FIELDS[Room::FIELD_COUNT] = {
    {"description", ValueKind::TEXT, &Room::description, nullptr, nullptr},
    {"lookText", ValueKind::TEXT, &Room::lookText, nullptr, nullptr},
    {"searched", ValueKind::FLAG, nullptr, &Room::searched, nullptr},
    {"hasAlien", ValueKind::FLAG, nullptr, &Room::hasAlien, nullptr},
    {"hasCommStation", ValueKind::FLAG, nullptr, &Room::hasCommStation, nullptr},
    {"hasMedpac", ValueKind::FLAG, nullptr, &Room::hasMedpac, nullptr},
    {"hasRifle", ValueKind::FLAG, nullptr, &Room::hasRifle, nullptr},
    {"hasKey", ValueKind::FLAG, nullptr, &Room::hasKey, nullptr},
    {"exitNorth", ValueKind::FLAG, nullptr, &Room::exitNorth, nullptr},
    {"exitSouth", ValueKind::FLAG, nullptr, &Room::exitSouth, nullptr},
    {"exitEast", ValueKind::FLAG, nullptr, &Room::exitEast, nullptr},
    {"exitWest", ValueKind::FLAG, nullptr, &Room::exitWest, nullptr},
    {"alienHealth", ValueKind::NUMBER, nullptr, nullptr, &Room::alienHealth},
    {"keyNorth", ValueKind::NUMBER, nullptr, nullptr, &Room::keyNorth},
    {"keySouth", ValueKind::NUMBER, nullptr, nullptr, &Room::keySouth},
    {"keyEast", ValueKind::NUMBER, nullptr, nullptr, &Room::keyEast},
    {"keyWest", ValueKind::NUMBER, nullptr, nullptr, &Room::keyWest},
    {"commText", ValueKind::TEXT, &Room::commText, nullptr, nullptr},
};

// One way out of a room: the command word that walks it, the step it makes on the map, the
// record fields of its exit and key level, and the way back.
struct DirectionInfo {
  const char* word;
  int32_t dx;
  int32_t dy;
  Room::Field exitField;
  Room::Field keyField;
  Direction opposite;
};

// The four directions, indexed by Direction.
inline constexpr DirectionInfo DIRECTIONS[DIRECTION_COUNT] = {
    {"north", 0, -1, Room::EXIT_NORTH, Room::KEY_NORTH, Direction::SOUTH},
    {"south", 0, +1, Room::EXIT_SOUTH, Room::KEY_SOUTH, Direction::NORTH},
    {"east", +1, 0, Room::EXIT_EAST, Room::KEY_EAST, Direction::WEST},
    {"west", -1, 0, Room::EXIT_WEST, Room::KEY_WEST, Direction::EAST},
};

inline const DirectionInfo& directionInfo(Direction direction) {
  return DIRECTIONS[static_cast<int>(direction)];
}
// Whether `room` has an exit that way, and the key level it needs.
inline bool exitOf(const Room& room, Direction direction) {
  return room.*FIELDS[directionInfo(direction).exitField].flag;
}
inline int32_t keyOf(const Room& room, Direction direction) {
  return room.*FIELDS[directionInfo(direction).keyField].number;
}
// Sets the exit that way, and the key level it needs.
inline void setExit(Room& room, Direction direction, bool exit) {
  room.*FIELDS[directionInfo(direction).exitField].flag = exit;
}
inline void setKey(Room& room, Direction direction, int32_t key) {
  room.*FIELDS[directionInfo(direction).keyField].number = key;
}

// The alien strengths that have a built-in encounter text, strongest first: the mother alien,
// a large alien, a small one.
inline constexpr int32_t ENCOUNTER_STRENGTHS[] = {12, 8, 4};

// The built-in encounter text that an alien of strength `alienHealth` shows on arrival instead
// of the room's description, or nullptr for a strength without one.
const char* encounterText(int32_t alienHealth);

}  // namespace derelict

#endif  // DERELICT_WORLD_ROOM_H_

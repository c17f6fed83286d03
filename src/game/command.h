#ifndef DERELICT_GAME_COMMAND_H_
#define DERELICT_GAME_COMMAND_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/console.h"
#include "world/player.h"
#include "world/room.h"

namespace derelict {

// Of a line of input the game keeps at most this many bytes. Commands look only at a line's
// first characters and its length, and no item word comes near this size, so a longer line
// is answered exactly as if it had been kept whole.
inline constexpr size_t INPUT_KEPT = 256;

// One line of input: its first INPUT_KEPT bytes and its full length in bytes.
struct InputLine {
  std::string text;
  uint64_t length = 0;
};

// Stores `line` in `kept` as the game keeps a line of input.
void keepLine(std::string_view line, InputLine& kept);

// What the player asked for with one line.
enum class Action {
  LOOK,
  MOVE,  // towards Command::direction
  INVENTORY,
  FULL_EQUIPMENT,
  TAKE,  // Command::item, when the line names one
  HELP,
  USE,  // Command::item, when the line names one
  SHOOT,
  EXIT,
  INVALID,
};

// One command as the game understands a typed line.
struct Command {
  Action action = Action::INVALID;
  Direction direction = Direction::NORTH;  // for MOVE
  // For TAKE and USE: the rest of the line after the command word and one more character; none
  // when the line is the bare command word.
  std::optional<std::string> item;

  bool operator==(const Command&) const = default;
};

// Reads a typed line as the game does: "exit" is the whole line; every other command is known
// by the line's first 3, 4 or 5 bytes, tried in the game's fixed order.
Command readCommand(const InputLine& line);
Command readCommand(std::string_view line);

// The line that types `command`, e.g. "north", "take key", "use"; empty for INVALID.
std::string commandLine(const Command& command);

// What came of a command.
enum class Outcome {
  GOES_ON,
  DIED,           // the player's health fell to 0 or below
  EXITED,         // the player typed exit
  FIRST_ENDING,   // look in the final room
  SECOND_ENDING,  // shoot in the final room
};

// Plays `command` for `player`, who stands in `room`: runs the room's operation or the built-in
// command, changing the room and the player, and prints its answer. In the final room look and
// shoot do nothing but end the game; printing the ending is the caller's.
Outcome playCommand(const Command& command, Room& room, Player& player, Console& console);

}  // namespace derelict

#endif  // DERELICT_GAME_COMMAND_H_

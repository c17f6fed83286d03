/*
 * Turns a typed line into a Command, types a Command back as a line, and plays a Command against a
 * room and a player. readCommand tries the commands as prefixes in a fixed order: exit must be the
 * whole line, then look, the direction words, inven, vorzk, take, help, use and shoot; a line that
 * matches none stays INVALID. playCommand first settles the two endings of the final room, then
 * hands room actions to the Room and answers the built-in commands itself, and finally reads death
 * from the player's health.
 */
#include "game/command.h"

#include <cstring>

#include "game/weapon.h"

namespace derelict {

namespace {

// The tests compare these answers byte for byte, so their wording cannot change without the tests
// changing too.
constexpr const char* TAKE_WHAT = "Please enter and item to take, like \"take medpac\"";
constexpr const char* USE_WHAT = "Please enter and item to use, like \"use medpac\"";
// console.line adds a line end of its own, so this answer prints as "Not a valid command.\n\n".
constexpr const char* INVALID_COMMAND = "Not a valid command.\n";
// The list of commands that help prints, followed by no end of line.
constexpr const char* HELP_TEXT =
    "Commands:\n\n"
    "take medpac  look\n\n"
    "take key     take rifle\n\n"
    "use medpac   use comm\n\n"
    "shoot        move north\n\n"
    "move south   move east\n\n"
    "move west    help\n\n"
    "inventory    exit\n\n";

// What vorzk gives the player: health, key level, medpacs added and the hyper-destroyer's damage.
constexpr int32_t FULL_HEALTH = 100;
constexpr int32_t FULL_KEY_LEVEL = 3;
constexpr int32_t FULL_MEDPACS = 10;
// weaponName reports this damage as the hyper-destroyer; its value is 12.
constexpr int32_t FULL_DAMAGE = HYPER_DESTROYER_DAMAGE;

// The command words that take an item.
constexpr std::string_view TAKE_WORD = "take";
constexpr std::string_view USE_WORD = "use";

// The item of take or use, whose command word is `wordLength` bytes long: the line after the
// word and one more byte, none for the bare word.
std::optional<std::string> itemOf(const InputLine& line, size_t wordLength) {
  // This compares the full line length and not the kept bytes, so the bare word is still found
  // when the line was cut to INPUT_KEPT bytes.
  if (line.length == wordLength) return std::nullopt;
  const size_t start = wordLength + 1;
  // The byte after the word is skipped whatever it is, so "takeXkey" gives "key". For "take key",
  // start is 5 and the item is "key"; for "take ", start equals the size and the item is the empty
  // string, not none.
  return start < line.text.size() ? line.text.substr(start) : std::string();
}

// Every entry of the inventory is counted as a medpac, and the weapon is named from the damage
// alone.
void inventoryReport(const Player& player, Console& console) {
  console.write("Inventory:\n\n");
  console.write(player.inventory.size());
  console.write(" medpacs\n\na level ");
  console.write(player.keyLevel);
  console.write(" key\n\na ");
  console.write(weaponName(player.damage));
  console.write("\n\n");
}

// Health and key level are set outright, but the medpacs are pushed on top of what the inventory
// already holds.
void fullEquipment(Player& player, Console& console) {
  player.keyLevel = FULL_KEY_LEVEL;
  player.health = FULL_HEALTH;
  player.damage = FULL_DAMAGE;
  for (int i = 0; i < FULL_MEDPACS; ++i) player.inventory.push("medpac");
  console.write("You now have ");
  console.write(FULL_HEALTH);
  console.write(" heath, a level ");
  console.write(FULL_KEY_LEVEL);
  console.write(" key, ");
  console.write(FULL_MEDPACS);
  console.write(" medpacs, and a hyper-destroyer that \n\nkills anything.\n\n");
}

}  // namespace

Command readCommand(const InputLine& line) {
  const std::string_view text = line.text;
  const auto startsWith = [&text](std::string_view word) {
    // substr stops at the end of the text, so a line shorter than the word compares a shorter
    // piece and fails. For example, "nort" does not match "north". Matching is case-sensitive.
    return text.substr(0, word.size()) == word;
  };
  Command command;
  if (text == "exit") {
    command.action = Action::EXIT;
    return command;
  }
  if (startsWith("look")) {
    command.action = Action::LOOK;
    return command;
  }
  // Each index into DIRECTIONS is also the Direction value, so the order of the table fixes which
  // Direction is read.
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    if (startsWith(DIRECTIONS[d].word)) {
      command.action = Action::MOVE;
      command.direction = static_cast<Direction>(d);
      return command;
    }
  }
  if (startsWith("inven")) {
    command.action = Action::INVENTORY;
  } else if (startsWith("vorzk")) {
    command.action = Action::FULL_EQUIPMENT;
  } else if (startsWith(TAKE_WORD)) {
    command.action = Action::TAKE;
    // The full InputLine is passed, not only `text`, so itemOf can see the line's real length.
    command.item = itemOf(line, TAKE_WORD.size());
  } else if (startsWith("help")) {
    command.action = Action::HELP;
  } else if (startsWith(USE_WORD)) {
    command.action = Action::USE;
    command.item = itemOf(line, USE_WORD.size());
  } else if (startsWith("shoot")) {
    command.action = Action::SHOOT;
  }
  return command;
}

// Only the first INPUT_KEPT bytes are stored, but `length` records the whole line.
void keepLine(std::string_view line, InputLine& kept) {
  kept.text.assign(line.substr(0, INPUT_KEPT));
  kept.length = line.size();
}

Command readCommand(std::string_view line) {
  InputLine kept;
  keepLine(line, kept);
  return readCommand(kept);
}

std::string commandLine(const Command& command) {
  const auto withItem = [&command](std::string_view word) {
    std::string line(word);
    // An empty item still adds the space, so {TAKE, ""} types back as "take " and reads back the
    // same.
    return command.item ? line + " " + *command.item : line;
  };
  switch (command.action) {
    case Action::LOOK:
      return "look";
    case Action::MOVE:
      return directionInfo(command.direction).word;
    case Action::INVENTORY:
      return "inventory";
    case Action::FULL_EQUIPMENT:
      return "vorzk";
    case Action::TAKE:
      return withItem(TAKE_WORD);
    case Action::HELP:
      return "help";
    case Action::USE:
      return withItem(USE_WORD);
    case Action::SHOOT:
      return "shoot";
    case Action::EXIT:
      return "exit";
    case Action::INVALID:
      break;
  }
  // An INVALID command gives the empty line, and the empty line reads back as INVALID.
  return "";
}

Outcome playCommand(const Command& command, Room& room, Player& player, Console& console) {
  // Both endings return before the switch, so in the final room the room is neither looked at nor
  // shot.
  if (command.action == Action::LOOK && player.inFinalRoom()) return Outcome::FIRST_ENDING;
  if (command.action == Action::SHOOT && player.inFinalRoom()) return Outcome::SECOND_ENDING;
  switch (command.action) {
    case Action::LOOK:
      room.look(player, console);
      break;
    case Action::MOVE:
      room.move(command.direction, player, console);
      break;
    case Action::INVENTORY:
      inventoryReport(player, console);
      break;
    case Action::FULL_EQUIPMENT:
      fullEquipment(player, console);
      break;
    case Action::TAKE:
      if (!command.item) {
        console.line(TAKE_WHAT);
      } else {
        room.take(*command.item, player, console);
      }
      break;
    case Action::HELP:
      console.write(HELP_TEXT);
      break;
    case Action::USE:
      if (!command.item) {
        console.line(USE_WHAT);
      } else {
        room.use(*command.item, player, console);
      }
      break;
    case Action::SHOOT:
      room.shoot(player, console);
      // The shot's report is followed by one blank line.
      console.write("\n");
      break;
    case Action::EXIT:
      return Outcome::EXITED;
    case Action::INVALID:
      console.line(INVALID_COMMAND);
      break;
  }
  // Health of exactly 0 counts as dead. For example, a player at 3 health hit for 4 ends at -1,
  // which gives DIED.
  return player.health > 0 ? Outcome::GOES_ON : Outcome::DIED;
}

}  // namespace derelict

#include "game/command.h"

#include <cstring>

#include "game/weapon.h"

namespace derelict {

namespace {

constexpr const char* TAKE_WHAT = "Please enter and item to take, like \"take medpac\"";
constexpr const char* USE_WHAT = "Please enter and item to use, like \"use medpac\"";
constexpr const char* INVALID_COMMAND = "Not a valid command.\n";
constexpr const char* FULL_EQUIPMENT =
    "You now have 100 heath, a level 3 key, 10 medpacs, and a hyper-destroyer that \n\n"
    "kills anything.";

// The item of take or use, whose command word is `wordLength` bytes long: the line after the
// word and one more byte, none for the bare word.
std::optional<std::string> itemOf(const InputLine& line, size_t wordLength) {
  if (line.length == wordLength) return std::nullopt;
  const size_t start = wordLength + 1;
  return start < line.text.size() ? line.text.substr(start) : std::string();
}

void inventoryReport(const Player& player, Console& console) {
  console.write("Inventory:\n\n");
  console.write(player.inventory.size());
  console.write(" medpacs\n\na level ");
  console.write(player.keyLevel);
  console.write(" key\n\na ");
  console.write(weaponName(player.damage));
  console.write("\n\n");
}

void fullEquipment(Player& player, Console& console) {
  player.keyLevel = 3;
  player.health = 100;
  player.damage = 12;
  for (int i = 0; i < 10; ++i) player.inventory.push("medpac");
  console.write(FULL_EQUIPMENT);
  console.write("\n\n");
}

}  // namespace

Command readCommand(const InputLine& line) {
  const std::string_view text = line.text;
  const auto startsWith = [&text](std::string_view word) {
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
  } else if (startsWith("take")) {
    command.action = Action::TAKE;
    command.item = itemOf(line, 4);
  } else if (startsWith("help")) {
    command.action = Action::HELP;
  } else if (startsWith("use")) {
    command.action = Action::USE;
    command.item = itemOf(line, 3);
  } else if (startsWith("shoot")) {
    command.action = Action::SHOOT;
  }
  return command;
}

Command readCommand(std::string_view line) {
  return readCommand(InputLine{std::string(line.substr(0, INPUT_KEPT)), line.size()});
}

std::string commandLine(const Command& command) {
  const auto withItem = [&command](const char* word) {
    return command.item ? word + (" " + *command.item) : std::string(word);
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
      return withItem("take");
    case Action::HELP:
      return "help";
    case Action::USE:
      return withItem("use");
    case Action::SHOOT:
      return "shoot";
    case Action::EXIT:
      return "exit";
    case Action::INVALID:
      break;
  }
  return "";
}

Outcome playCommand(const Command& command, Room& room, Player& player, Console& console) {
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
      room.help(console);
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
      console.write("\n");
      break;
    case Action::EXIT:
      return Outcome::EXITED;
    case Action::INVALID:
      console.line(INVALID_COMMAND);
      break;
  }
  return player.health > 0 ? Outcome::GOES_ON : Outcome::DIED;
}

}  // namespace derelict

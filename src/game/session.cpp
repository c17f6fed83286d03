#include "game/session.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "game/player.h"
#include "game/weapon.h"
#include "support/wrap.h"

namespace derelict {

GameSession::GameSession(const Story& story, Console& console)
    : story_(story),
      console_(console),
      health_(START_HEALTH),
      posX_(START_X),
      posY_(START_Y),
      keyLevel_(START_KEY_LEVEL),
      damage_(START_DAMAGE),
      inventory_(console) {
  for (int32_t x = 0; x < MAP_WIDTH; ++x) {
    for (int32_t y = 0; y < MAP_HEIGHT; ++y) rooms_[x][y] = story.rooms[x][y];
  }
}

void GameSession::start() {
  if (started_) return;
  started_ = true;
  printWrapped(console_, story_.introduction[0]);
  console_.write("\nPress enter to continue ");
}

void GameSession::feed(std::string_view line) {
  fed_.text.assign(line.substr(0, INPUT_KEPT));
  fed_.length = line.size();
  feed(fed_);
}

void GameSession::feed(const InputLine& line) {
  switch (pause_) {
    case Pause::INTRODUCTION:
      if (line.text == "exit") {
        pause_ = Pause::OVER;
        return;
      }
      console_.write("\n\n");
      printWrapped(console_, story_.introduction[1]);
      console_.write("\n\n");
      turnsInRoom_ = 0;
      beginPass();
      return;
    case Pause::COMMAND:
      command(line);
      return;
    case Pause::FINAL:
      pause_ = Pause::OVER;
      return;
    case Pause::OVER:
      return;
  }
}

void GameSession::endOfInput() {
  switch (pause_) {
    case Pause::INTRODUCTION:
      break;
    case Pause::COMMAND:
      // Taken as "exit", so the game still ends in good order.
      console_.write("\n");
      endGame();
      break;
    case Pause::FINAL:
      break;
    case Pause::OVER:
      return;
  }
  console_.write("\n");
  console_.flush();
  pause_ = Pause::OVER;
}

void GameSession::beginPass() {
  visited_[posX_][posY_] = true;
  if (turnsInRoom_ == 0) currentRoom().enter(console_);
  pause_ = Pause::COMMAND;
}

void GameSession::command(const InputLine& line) {
  const int32_t startX = posX_;
  const int32_t startY = posY_;
  console_.write("\n");
  if (line.text == "exit" || dispatch(line)) {
    endGame();
    return;
  }
  ++turnsInRoom_;
  if (posX_ != startX || posY_ != startY) turnsInRoom_ = 0;
  if (health_ > 0) {
    beginPass();
  } else {
    endGame();
  }
}

void GameSession::endGame() {
  if (health_ <= 0) console_.line("\n\nYou feel your life slip away.  You've been killed.");
  console_.line("\nThanks for playing!\n");
  console_.write("\nPress enter to exit ");
  pause_ = Pause::FINAL;
}

bool GameSession::dispatch(const InputLine& input) {
  const std::string_view line = input.text;
  const std::string_view first3 = line.substr(0, 3);
  const std::string_view first4 = line.substr(0, 4);
  const std::string_view first5 = line.substr(0, 5);
  const bool inFinalRoom = posX_ == FINAL_X && posY_ == FINAL_Y;
  Room& room = currentRoom();
  // The item text of take or use: the line from position `start` on, possibly empty.
  const auto itemFrom = [&line](size_t start) {
    return start < line.size() ? std::string(line.substr(start)) : std::string();
  };

  if (first4 == "look" && inFinalRoom) {
    showEnding(0);
    return true;
  }
  if (first5 == "shoot" && inFinalRoom) {
    showEnding(1);
    return true;
  }
  if (first4 == "look") {
    room.look(keyLevel_, console_);
  } else if (first4 == "east" || first4 == "west") {
    room.move(std::string(first4), keyLevel_, posX_, posY_, console_);
  } else if (first5 == "north" || first5 == "south") {
    room.move(std::string(first5), keyLevel_, posX_, posY_, console_);
  } else if (first5 == "inven") {
    inventoryReport();
  } else if (first5 == "vorzk") {
    fullEquipment();
  } else if (first4 == "take") {
    if (input.length == 4) {
      console_.line("Please enter and item to take, like \"take medpac\"");
    } else {
      room.take(itemFrom(5), inventory_, keyLevel_, damage_, console_);
    }
  } else if (first4 == "help") {
    room.help(console_);
  } else if (first3 == "use") {
    if (input.length == 3) {
      console_.line("Please enter and item to use, like \"use medpac\"");
    } else {
      room.use(itemFrom(4), inventory_, health_, console_);
    }
  } else if (first5 == "shoot") {
    room.shoot(damage_, health_, console_);
    console_.write("\n");
  } else {
    console_.line("Not a valid command.\n");
  }
  return false;
}

void GameSession::inventoryReport() {
  console_.write("Inventory:\n\n");
  console_.write(inventory_.size());
  console_.write(" medpacs\n\na level ");
  console_.write(keyLevel_);
  console_.write(" key\n\na ");
  console_.write(weaponName(damage_));
  console_.write("\n\n");
}

void GameSession::fullEquipment() {
  keyLevel_ = 3;
  health_ = 100;
  damage_ = 12;
  for (int i = 0; i < 10; ++i) inventory_.push("medpac");
  console_.write(
      "You now have 100 heath, a level 3 key, 10 medpacs, and a hyper-destroyer that \n\n"
      "kills anything.");
  console_.write("\n\n");
}

void GameSession::showEnding(int endingNumber) {
  console_.write("\n\n\n\n");
  printWrapped(console_, story_.endings[endingNumber]);
}

}  // namespace derelict

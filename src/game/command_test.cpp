/*
 * Tests reading, typing back and playing commands. A table of typed lines checks the prefix
 * reading in the game's order, and checks that each known command reads back from its own typed
 * line. A long line checks the kept-byte limit. Two play tests drive playCommand through a Console
 * that writes into string streams, and check both the outcome and the exact text printed.
 */
#include "game/command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace derelict {

namespace {

// Each typed line, what the game reads in it, and the line that types that command back.
TEST(Command, ATypedLineIsReadByItsFirstBytesInTheGamesOrder) {
  // One row of the table: the line typed, the fields readCommand should give, and what commandLine
  // should give back.
  struct Case {
    std::string line;
    Action action;
    Direction direction;
    std::optional<std::string> item;
    std::string typedBack;
  };
  // These rows cover prefixes that are too short ("nort", "shot"), capital letters ("Look"), words
  // with extra text after them, and the difference between a bare "take" (no item) and "take " (an
  // empty item).
  const Case cases[] = {
      {"exit", Action::EXIT, Direction::NORTH, std::nullopt, "exit"},
      {"exit now", Action::INVALID, Direction::NORTH, std::nullopt, ""},
      {"looking around", Action::LOOK, Direction::NORTH, std::nullopt, "look"},
      {"north", Action::MOVE, Direction::NORTH, std::nullopt, "north"},
      {"southward", Action::MOVE, Direction::SOUTH, std::nullopt, "south"},
      {"east", Action::MOVE, Direction::EAST, std::nullopt, "east"},
      {"west!", Action::MOVE, Direction::WEST, std::nullopt, "west"},
      {"nort", Action::INVALID, Direction::NORTH, std::nullopt, ""},
      {"inven", Action::INVENTORY, Direction::NORTH, std::nullopt, "inventory"},
      {"vorzk", Action::FULL_EQUIPMENT, Direction::NORTH, std::nullopt, "vorzk"},
      {"take", Action::TAKE, Direction::NORTH, std::nullopt, "take"},
      {"take ", Action::TAKE, Direction::NORTH, "", "take "},
      {"take key", Action::TAKE, Direction::NORTH, "key", "take key"},
      {"takeXkey", Action::TAKE, Direction::NORTH, "key", "take key"},
      {"help me", Action::HELP, Direction::NORTH, std::nullopt, "help"},
      {"use", Action::USE, Direction::NORTH, std::nullopt, "use"},
      {"use comm", Action::USE, Direction::NORTH, "comm", "use comm"},
      {"shoot", Action::SHOOT, Direction::NORTH, std::nullopt, "shoot"},
      {"shot", Action::INVALID, Direction::NORTH, std::nullopt, ""},
      {"Look", Action::INVALID, Direction::NORTH, std::nullopt, ""},
      {"", Action::INVALID, Direction::NORTH, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // Adds the line being tested to any failure message, so a failing row can be identified.
    SCOPED_TRACE("\"" + c.line + "\"");
    const Command command = readCommand(c.line);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.direction, c.direction);
    EXPECT_EQ(command.item, c.item);
    EXPECT_EQ(commandLine(command), c.typedBack);
    if (c.action != Action::INVALID) {
      // Command's defaulted == compares action, direction and item, so this round trip checks all
      // three fields.
      EXPECT_EQ(readCommand(commandLine(command)), command);
    }
  }
}

// The item of a line longer than the bytes kept is what those bytes hold; "take" alone is known
// by the whole line's length, not by the bytes kept.
TEST(Command, ALongLineIsReadFromTheBytesKept) {
  // The line is 5 + 512 bytes, of which 256 are kept. The item starts at byte 5, so 251 bytes
  // remain, which is INPUT_KEPT - 5.
  const std::string item(INPUT_KEPT * 2, 'k');
  const Command command = readCommand("take " + item);
  EXPECT_EQ(command.action, Action::TAKE);
  ASSERT_TRUE(command.item.has_value());
  EXPECT_EQ(*command.item, item.substr(0, INPUT_KEPT - 5));
}

// The outcome of one command and the text it wrote to the output stream.
struct Played {
  Outcome outcome;
  std::string out;
};

Played play(const std::string& line, Room& room, Player& player, std::ostringstream& out,
            Console& console) {
  // The stream is cleared first, so `out` holds only what this command printed.
  out.str("");
  const Outcome outcome = playCommand(readCommand(line), room, player, console);
  return {outcome, out.str()};
}

// What comes of a command: the game goes on, the player dies, leaves or reaches an ending. Look
// and shoot in the final room end the game there and then, whatever the room holds.
TEST(Command, PlayingACommandSaysWhatCameOfIt) {
  std::ostringstream out;
  std::ostringstream err;
  Console console(out, err);
  Room room;
  room.hasAlien = true;
  // A room with a live alien at 12 health, so that shooting in it draws a hit back.
  room.alienHealth = 12;
  room.lookText = "Look. ";

  Player player(console);
  player.health = 3;
  // Look goes on and exit leaves, and neither one changes the player's health.
  EXPECT_EQ(play("look", room, player, out, console).outcome, Outcome::GOES_ON);
  EXPECT_EQ(play("exit", room, player, out, console).outcome, Outcome::EXITED);
  const Played shot = play("shoot", room, player, out, console);
  EXPECT_EQ(shot.outcome, Outcome::DIED);
  // The player at 3 health fires for 2, which takes the alien from 12 to 10, and takes 4, ending
  // at -1. The last "\n" is the one playCommand adds after a shot.
  EXPECT_EQ(shot.out, "Health: -1\nEnemy: 10\n\n");

  // searched is reset so that, after a look in the final room, it can show whether the room's own
  // look ran.
  room.searched = false;
  Player finalPlayer(console);
  finalPlayer.posX = FINAL_X;
  finalPlayer.posY = FINAL_Y;
  const Played looked = play("look", room, finalPlayer, out, console);
  EXPECT_EQ(looked.outcome, Outcome::FIRST_ENDING);
  EXPECT_EQ(looked.out, "");
  // No output and an unsearched room show that the ending returned before Room::look.
  EXPECT_FALSE(room.searched);
  const Played shotAtTheEnd = play("shoot", room, finalPlayer, out, console);
  EXPECT_EQ(shotAtTheEnd.outcome, Outcome::SECOND_ENDING);
  EXPECT_EQ(shotAtTheEnd.out, "");
  // The alien still has 10 health and the player still has START_HEALTH, so the shot at the end
  // reached neither of them.
  EXPECT_EQ(room.alienHealth, 10);
  EXPECT_EQ(finalPlayer.health, START_HEALTH);
  // None of these commands writes to the error stream.
  EXPECT_EQ(err.str(), "");
}

// The built-in commands answer without the room: the bare take and use, the inventory report,
// the full equipment and a line that is no command.
TEST(Command, BuiltInCommandsAnswerAsTheGameDoes) {
  std::ostringstream out;
  std::ostringstream err;
  Console console(out, err);
  Room room;
  Player player(console);
  // The bare words print their prompt, and console.line adds the trailing line end.
  EXPECT_EQ(play("take", room, player, out, console).out,
            "Please enter and item to take, like \"take medpac\"\n");
  EXPECT_EQ(play("use", room, player, out, console).out,
            "Please enter and item to use, like \"use medpac\"\n");
  EXPECT_EQ(play("inventory", room, player, out, console).out,
            "Inventory:\n\n0 medpacs\n\na level 1 key\n\na blaster pistol\n\n");
  EXPECT_EQ(play("jump", room, player, out, console).out, "Not a valid command.\n\n");
  EXPECT_EQ(play("help", room, player, out, console).out,
            "Commands:\n\ntake medpac  look\n\ntake key     take rifle\n\nuse medpac   use comm\n\n"
            "shoot        move north\n\nmove south   move east\n\nmove west    help\n\n"
            "inventory    exit\n\n");
  // Only the damage changes, and the inventory then names the concussion rifle.
  player.damage = RIFLE_DAMAGE;
  EXPECT_EQ(play("inventory", room, player, out, console).out,
            "Inventory:\n\n0 medpacs\n\na level 1 key\n\na concussion rifle\n\n");
  const Played equipped = play("vorzk", room, player, out, console);
  EXPECT_EQ(equipped.outcome, Outcome::GOES_ON);
  EXPECT_EQ(equipped.out,
            "You now have 100 heath, a level 3 key, 10 medpacs, and a hyper-destroyer that \n\n"
            "kills anything.\n\n");
  EXPECT_EQ(player.health, 100);
  EXPECT_EQ(player.keyLevel, 3);
  EXPECT_EQ(player.damage, 12);
  // vorzk leaves health 100, key level 3, damage 12 and 10 medpacs, counted from an empty
  // inventory.
  EXPECT_EQ(player.inventory.size(), 10);
  // The five-letter prefix "inven" is read as inventory.
  EXPECT_EQ(play("inven", room, player, out, console).out,
            "Inventory:\n\n10 medpacs\n\na level 3 key\n\na hyper-destroyer\n\n");
}

}  // namespace

}  // namespace derelict

/*
 * Drives playGame end to end on a small story built in code, feeding commands from a string and
 * checking the exact text written to the output and error streams, then how much input was left
 * unread.
 */
#include "console/play.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace derelict {

namespace {

// The game runs in-process on a story built in code, from input in a string, writing into
// strings.
TEST(PlayGame, PlaysAWholeGameFromAStringIntoStrings) {
  Story story;
  story.introduction[0] = "Welcome aboard. ";
  story.introduction[1] = "The ship is dark. ";
  Room& start = story.rooms[2][3];
  start.description = "Start room. ";
  start.hasKey = true;
  start.exitNorth = true;
  Room& north = story.rooms[2][2];
  north.description = "North room. ";
  north.exitSouth = true;

  // Each line is one read: the empty first line answers the introduction's pause, the last empty
  // line answers the closing pause, and "left over" must stay unread.
  std::istringstream in("\ntake key\nnorth\ninventory\nvorzk\nvorzk\nvorzk\nexit\n\nleft over\n");
  std::ostringstream out;
  std::ostringstream err;
  Console console(out, err);
  EXPECT_EQ(playGame(story, in, console), 0);

  const std::string fullEquipment =
      "You now have 100 heath, a level 3 key, 10 medpacs, and a hyper-destroyer that \n\n"
      "kills anything.\n\n";
  const std::string beforeEquipment =
      "Welcome aboard.\n\n\nPress enter to continue \n\nThe ship is dark.\n\n\n\n"
      "Start room.\n\n"
      "\nYou now have a level 2 key.\n\n"
      "\nNorth room.\n\n"
      "\nInventory:\n\n0 medpacs\n\na level 2 key\n\na blaster pistol\n\n";
  // Each of the three "vorzk" lines is answered with the full equipment text, and "exit" brings
  // the farewell and its pause.
  EXPECT_EQ(out.str(), beforeEquipment + "\n" + fullEquipment + "\n" + fullEquipment + "\n" +
                           fullEquipment + "\n\nThanks for playing!\n\n\nPress enter to exit ");
  std::string refused;
  for (int i = 0; i < 10; ++i) {
    refused +=
        "*** Stack is full -- can't add new value ***\n"
        "Must increase value of STACK_CAPACITY in Stack\n";
  }
  EXPECT_EQ(err.str(), refused);
  // The final pause read one line and nothing after it.
  std::string rest;
  std::getline(in, rest);
  EXPECT_EQ(rest, "left over");
}

}  // namespace

}  // namespace derelict

// storycheck on the shipped story: no findings, and a walkthrough the game wins with either
// ending.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storycheck/fixtures.h"
#include "support/story_text.h"

namespace derelict {

namespace {

// The first edition has no warnings; its texts get notes (advice, which leaves the status clean),
// among them the one for its bridge, which never says that look and shoot end the story.
TEST(StorycheckShippedStory, HasNoWarningsOnlyNotes) {
  const std::string story = readFile(testDataPath("stories/first_edition.txt"));
  ASSERT_FALSE(story.empty());
  const RunResult r = runCheck({}, story);
  for (const std::string& line : splitLines(r.err)) {
    EXPECT_NE(line.find(": note: "), std::string::npos) << line;
  }
  EXPECT_NE(r.err.find("Display.txt:88: note: the description of the final room"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.status, STATUS_CLEAN);
}

TEST(StorycheckShippedStory, SaysWhichDoorKeepsTheFinalRoomShut) {
  // Two keys lie on the ship: the player reaches level 3 at most, and the only door to the final
  // room comes to need level 4.
  Story story;
  LoadError error;
  ASSERT_TRUE(
      parseStory(STORY_FILE_NAME, readFile(testDataPath("../data/Display.txt")), story, error))
      << error.message();
  story.rooms[4][2].keyNorth = 4;
  const RunResult r = runCheck({}, storyText(story));
  const std::string door = std::to_string(fieldLine(4, 2, Room::KEY_NORTH));
  EXPECT_EQ(r.err, "Display.txt:" + std::to_string(fieldLine(4, 1, Room::DESCRIPTION)) +
                       ": warning: the final room, room [4][1], can never be reached from the "
                       "start room\n"
                       "Display.txt:" +
                       door +
                       ": note: the exit north from room [4][2] needs a level 4 key, but no game "
                       "holds more than level 3 before it; it shuts off room [4][1]\n");
  EXPECT_EQ(r.out, "Display.txt: 19 of 20 rooms reachable; not winnable\n");
  EXPECT_EQ(r.status, STATUS_WARNINGS);
}

TEST(StorycheckShippedStory, WalkthroughWinsWithEitherEnding) {
  const std::string story = readFile(testDataPath("stories/first_edition.txt"));
  Story loaded;
  LoadError error;
  ASSERT_TRUE(parseStory(STORY_FILE_NAME, story, loaded, error)) << error.message();
  const RunResult check = runCheck({"--walkthrough"}, story);
  ASSERT_EQ(check.status, STATUS_CLEAN) << check.err;
  ASSERT_EQ(check.out.rfind("\n", 0), 0u) << "the script must answer the introduction's pause";

  for (const auto& [command, ending] :
       {std::pair{"look", loaded.endings[0]}, std::pair{"shoot", loaded.endings[1]}}) {
    SCOPED_TRACE(command);
    ASSERT_FALSE(ending.empty());
    const RunResult game = runGame(story, check.out + command + "\n\n");
    EXPECT_EQ(game.err, "");
    EXPECT_EQ(game.status, 0);
    EXPECT_EQ(game.out.find("You've been killed"), std::string::npos);
    if (ending.size() <= 80) {
      // One printed line: the text without its final space.
      const std::string tail = "\n\n\n\n" + ending.substr(0, ending.size() - 1) + "\n\n" + FAREWELL;
      ASSERT_GE(game.out.size(), tail.size());
      EXPECT_EQ(game.out.substr(game.out.size() - tail.size()), tail);
    } else {
      // Wrapped over several lines: its first words follow the break before the ending.
      size_t wordsEnd = ending.rfind(' ', 40);
      if (wordsEnd == std::string::npos) wordsEnd = ending.find(' ');
      const std::string firstWords = ending.substr(0, wordsEnd);
      EXPECT_NE(game.out.find("\n\n\n\n" + firstWords), std::string::npos) << game.out;
      const std::string farewell = FAREWELL;
      ASSERT_GE(game.out.size(), farewell.size());
      EXPECT_EQ(game.out.substr(game.out.size() - farewell.size()), farewell);
    }
  }
}

}  // namespace

}  // namespace derelict

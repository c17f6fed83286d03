// storycheck --walkthrough: the shortest script that wins, which the game itself must win with,
// or why there is none.

#include <gtest/gtest.h>

#include <string>

#include "storycheck/fixtures.h"
#include "support/story_text.h"

namespace derelict {

namespace {

constexpr const char* KEY_AND_FIGHT_WALKTHROUGH =
    "\neast\ntake key\neast\nnorth\nshoot\nshoot\nnorth\n";

TEST(StorycheckWalkthrough, PrintsTheShortestScriptThatTheGameWinsWith) {
  const std::string story = storyText(keyAndFightStory());
  const RunResult check = runCheck({"--walkthrough"}, story);
  EXPECT_EQ(check.out, KEY_AND_FIGHT_WALKTHROUGH);
  EXPECT_EQ(check.err, "");
  EXPECT_EQ(check.status, STATUS_CLEAN);

  for (const auto& [command, ending] : {std::pair{"look", "You reach the bridge."},
                                        std::pair{"shoot", "You shoot the controls."}}) {
    SCOPED_TRACE(command);
    const RunResult game = runGame(story, check.out + command + "\n\n");
    const std::string tail = std::string("\n\n\n\n") + ending + "\n\n" + FAREWELL;
    ASSERT_GE(game.out.size(), tail.size());
    EXPECT_EQ(game.out.substr(game.out.size() - tail.size()), tail);
    // The fight went as the script expects: two shots, the second one kills.
    EXPECT_NE(game.out.find("Health: 13\nEnemy: 2\n"), std::string::npos);
    EXPECT_NE(game.out.find("Health: 13\nEnemy: 0\nYou have killed everything in the room.\n"),
              std::string::npos);
    EXPECT_EQ(game.out.find("You've been killed"), std::string::npos);
    EXPECT_EQ(game.err, "");
    EXPECT_EQ(game.status, 0);
  }
}

TEST(StorycheckWalkthrough, SaysWhyThereIsNoneForAnUnwinnableStory) {
  Story walled = openStory();
  wallOff(walled, 4, 1);
  // An alien of strength 40 in the only room before the final one: the pistol cannot kill it
  // before it kills the player, and there is no rifle.
  Story tooStrong = keyAndFightStory();
  tooStrong.rooms[4][2].alienHealth = 40;

  const std::string unreachable =
      "Display.txt:88: warning: the final room, room [4][1], can never be reached from the start "
      "room\n";
  const std::string noWalkthrough =
      "Display.txt: no walkthrough: no game reaches the final room alive\n";
  const std::string strength =
      "Display.txt:96: warning: the alien in room [4][2] has strength 40, not 12, 8 or 4: while it "
      "lives the room shows its description, which must describe the alien\n";
  const std::string walledNote =
      "Display.txt:88: note: no exit leads into room [4][1] from the rest of the ship\n";
  const std::string strongNote =
      "Display.txt:96: note: the alien in room [4][2] (strength 40) takes more health to kill "
      "than the 15 (no medpac) a game can have and blocks its exits; it shuts off room [4][1]\n";
  for (const auto& [story, expectedErr] :
       {std::pair{walled, unreachable + walledNote + noWalkthrough},
        std::pair{tooStrong, unreachable + strength + strongNote + noWalkthrough}}) {
    const RunResult r = runCheck({"--walkthrough"}, storyText(story));
    EXPECT_EQ(r.err, expectedErr);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, STATUS_WARNINGS);
  }
}

}  // namespace

}  // namespace derelict

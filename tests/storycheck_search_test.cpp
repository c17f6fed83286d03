// The search behind storycheck, called in-process: the hard stories get their known answers, and
// the pruned search agrees with the plain one on many small random stories.
#include <gtest/gtest.h>

#include <string>

#include "storycheck/solver.h"
#include "support/hard_stories.h"
#include "support/run_program.h"
#include "support/story_text.h"

namespace {

int countRooms(const bool rooms[MAP_WIDTH][MAP_HEIGHT]) {
  int count = 0;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) count += rooms[x][y] ? 1 : 0;
  }
  return count;
}

TEST(StorycheckSearch, HardStoriesGetTheirKnownAnswers) {
  for (const HardStory& hard : hardStories()) {
    SCOPED_TRACE(hard.name);
    const SearchResult result = searchStory(hard.story);
    EXPECT_FALSE(result.incomplete);
    EXPECT_EQ(result.finalRoomReached, hard.winnable);
    EXPECT_EQ(static_cast<int>(result.walkthrough.size()), hard.walkthroughLength);
    EXPECT_EQ(countRooms(result.roomReached), hard.roomsReached);
    // The relaxed search never misses a room that a game reaches.
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        EXPECT_TRUE(result.relaxedReached[x][y] || !result.roomReached[x][y]) << x << y;
      }
    }
    if (!hard.winnable) continue;
    // The game itself wins with the walkthrough: look in the final room prints ending line 1.
    Story story = hard.story;
    story.endings[0] = "The end. ";
    std::string script = "\n";
    for (const std::string& command : result.walkthrough) script += command + "\n";
    const RunResult game = runGame(storyText(story), script + "look\n\n");
    EXPECT_NE(game.out.find("\n\n\n\nThe end.\n"), std::string::npos) << game.out;
    EXPECT_EQ(game.out.find("You've been killed"), std::string::npos);
  }
}

TEST(StorycheckSearch, PrunedSearchAgreesWithThePlainSearchOnSmallRandomStories) {
  int compared = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Story story = randomSmallStory(seed);
    story.endings[0] = "The end. ";
    const SearchResult plain = searchStoryPlain(story, 200'000);
    if (plain.incomplete) continue;
    ++compared;
    const SearchResult pruned = searchStory(story);
    ASSERT_FALSE(pruned.incomplete);
    EXPECT_EQ(pruned.finalRoomReached, plain.finalRoomReached);
    EXPECT_EQ(pruned.walkthrough.size(), plain.walkthrough.size());
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        EXPECT_EQ(pruned.roomReached[x][y], plain.roomReached[x][y]) << x << y;
        EXPECT_EQ(pruned.rifleTaken[x][y], plain.rifleTaken[x][y]) << x << y;
        EXPECT_TRUE(plain.keyPassesRifle[x][y] || !pruned.keyPassesRifle[x][y]) << x << y;
        EXPECT_TRUE(pruned.relaxedReached[x][y] || !plain.roomReached[x][y]) << x << y;
      }
    }
    if (pruned.finalRoomReached) {
      std::string script = "\n";
      for (const std::string& command : pruned.walkthrough) script += command + "\n";
      const RunResult game = runGame(storyText(story), script + "look\n\n");
      EXPECT_NE(game.out.find("\n\n\n\nThe end.\n"), std::string::npos) << script;
    }
  }
  // The stories are small enough for the plain search nearly always.
  EXPECT_GE(compared, 50);
}

}  // namespace

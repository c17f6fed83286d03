// The search behind storycheck, called in-process: the hard stories get their known answers, and
// the pruned search agrees with the plain one on many small random stories.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check.h"
#include "check/report.h"
#include "check/solver.h"
#include "check/verdict.h"
#include "support/hard_stories.h"
#include "support/json.h"
#include "support/json_reader.h"
#include "support/run_program.h"
#include "support/story_text.h"
#include "world/player.h"

namespace derelict {

namespace {

int countRooms(const bool rooms[MAP_WIDTH][MAP_HEIGHT]) {
  int count = 0;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) count += rooms[x][y] ? 1 : 0;
  }
  return count;
}

// Plays `walkthrough` in the game on `story`, whose first ending reads "The end. ", and looks in
// the final room: the game itself must print that ending, with the player alive.
void expectTheGameWins(const Story& story, const std::vector<std::string>& walkthrough) {
  std::string script = "\n";
  for (const std::string& command : walkthrough) script += command + "\n";
  const RunResult game = runGame(storyText(story), script + "look\n\n");
  EXPECT_NE(game.out.find("\n\n\n\nThe end.\n"), std::string::npos) << script;
  EXPECT_EQ(game.out.find("You've been killed"), std::string::npos) << script;
}

// The pruned search answers as the plain one: the same verdict, a walkthrough as short, the same
// rooms reached.
void expectTheSameAnswer(const SearchResult& pruned, const SearchResult& plain) {
  ASSERT_FALSE(pruned.incomplete);
  EXPECT_EQ(pruned.finalRoomReached, plain.finalRoomReached);
  EXPECT_EQ(pruned.walkthrough.size(), plain.walkthrough.size());
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      EXPECT_EQ(pruned.roomReached[x][y], plain.roomReached[x][y]) << x << y;
    }
  }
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
    expectTheGameWins(story, result.walkthrough);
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
    ASSERT_NO_FATAL_FAILURE(expectTheSameAnswer(pruned, plain));
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        EXPECT_EQ(pruned.rifleTaken[x][y], plain.rifleTaken[x][y]) << x << y;
        EXPECT_TRUE(plain.keyPassesRifle[x][y] || !pruned.keyPassesRifle[x][y]) << x << y;
        EXPECT_TRUE(pruned.relaxedReached[x][y] || !plain.roomReached[x][y]) << x << y;
      }
    }
    if (pruned.finalRoomReached) expectTheGameWins(story, pruned.walkthrough);
  }
  // The stories are small enough for the plain search nearly always.
  EXPECT_GE(compared, 50);
}

// Stories whose shortest way turns on the medpacs needed for a fight, where the lower bound on the
// commands left matters most.
TEST(StorycheckSearch, PrunedSearchAgreesWithThePlainSearchOnStrongAliensBesideTheFinalRoom) {
  int compared = 0;
  int winnable = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Story story = randomGuardedStory(seed);
    story.endings[0] = "The end. ";
    const SearchResult plain = searchStoryPlain(story, 200'000);
    if (plain.incomplete) continue;
    ++compared;
    const SearchResult pruned = searchStory(story);
    ASSERT_NO_FATAL_FAILURE(expectTheSameAnswer(pruned, plain));
    if (!pruned.finalRoomReached) continue;
    ++winnable;
    expectTheGameWins(story, pruned.walkthrough);
  }
  EXPECT_GE(compared, 16);
  EXPECT_GE(winnable, 5);
}

// Rich stories (19 aliens, a medpac and a key in every room, a rifle or two), too big for the plain
// search: the pruned search answers as the breadth-first one, which has the same states and
// dominance but neither the lower bound nor the order nor the shortcuts of the rooms search.
// On the stories of `family` (seeds 1 to `seeds`) where the breadth-first yardstick settles
// everything within its limit, the pruned search gives its answer, and its rifles.
void expectTheYardsticksAnswers(Story (*family)(unsigned), unsigned seeds, int leastCompared) {
  int compared = 0;
  for (unsigned seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Story story = family(seed);
    story.endings[0] = "The end. ";
    const SearchResult breadthFirst = searchStoryBreadthFirst(story, 200'000);
    if (breadthFirst.incomplete || breadthFirst.riflesUndecided) continue;
    ++compared;
    const SearchResult pruned = searchStory(story);
    ASSERT_NO_FATAL_FAILURE(expectTheSameAnswer(pruned, breadthFirst));
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        if (rifleVerdict(pruned, x, y) == Verdict::UNDECIDED) continue;
        EXPECT_EQ(pruned.rifleTaken[x][y], breadthFirst.rifleTaken[x][y]) << x << y;
      }
    }
    if (pruned.finalRoomReached) expectTheGameWins(story, pruned.walkthrough);
  }
  EXPECT_GE(compared, leastCompared);
}

TEST(StorycheckSearch, PrunedSearchAgreesWithTheBreadthFirstSearchOnRichStories) {
  expectTheYardsticksAnswers(randomRichStory, 12, 5);
}

TEST(StorycheckSearch, PrunedSearchAgreesWithTheBreadthFirstSearchOnStrongAliens) {
  expectTheYardsticksAnswers(randomStrongStory, 24, 5);
}

// A rifle behind a door above the rifle's level can never be taken: the search proves it without
// searching every game (on a rich story, where that takes far more states than the limit given),
// and the plain search agrees on a small one.
TEST(StorycheckSearch, RifleBehindADoorAboveItsLevelIsSettledAsNeverTaken) {
  for (const bool rich : {false, true}) {
    SCOPED_TRACE(rich ? "rich" : "small");
    Story story = blankStory();
    openAllPassages(story);
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        Room& room = story.rooms[x][y];
        room.hasKey = y == 3 || rich;
        room.hasMedpac = rich;
        room.hasAlien = rich && !(x == START_X && y == START_Y);
        room.alienHealth = room.hasAlien ? 2 + roomIndex(x, y) * 7 % 11 : 0;
      }
    }
    story.rooms[0][0].hasRifle = true;
    story.rooms[0][1].keyNorth = 4;  // the only doors into rooms[0][0]
    story.rooms[1][0].keyWest = 4;
    const SearchResult pruned = searchStory(story, 20'000);
    EXPECT_FALSE(pruned.incomplete);
    EXPECT_TRUE(pruned.roomReached[0][0]);
    EXPECT_FALSE(pruned.rifleTaken[0][0]);
    if (!rich) expectTheSameAnswer(pruned, searchStoryPlain(story));
  }
}

// Two keys lie with aliens of strength 100, which no game survives twice, so that no game holds
// the level 3 key that the rifle's closet needs; nothing else stands in the way, and the rooms and
// the win are settled at once. With 4 medpacs the search proves the rifle never taken; with 8, the
// games that could still take it are too many, and the rifle alone is given up and said
// undecided, while the rest of the answer stands.
TEST(StorycheckSearch, ARifleThatWouldCostMoreThanTheRestIsGivenUpAndSaidUndecided) {
  for (const int medpacs : {4, 8}) {
    SCOPED_TRACE(std::to_string(medpacs) + " medpacs");
    Story story = blankStory();
    openAllPassages(story);
    for (const auto& [x, y] : {std::pair{0, 0}, {0, 3}}) {
      story.rooms[x][y].hasKey = story.rooms[x][y].hasAlien = true;
      story.rooms[x][y].alienHealth = 100;
    }
    story.rooms[2][0].hasRifle = story.rooms[2][0].hasMedpac = true;
    int placed = 0;
    for (int r = 0; r < ROOM_COUNT && placed < medpacs; ++r) {
      Room& room = story.rooms[roomX(r)][roomY(r)];
      if (room.hasAlien || isFinalRoom(roomX(r), roomY(r))) continue;
      placed += room.hasMedpac ? 0 : 1;
      room.hasMedpac = true;
    }
    const SearchResult search = searchStory(story);
    EXPECT_FALSE(search.incomplete);
    EXPECT_TRUE(search.finalRoomReached);
    EXPECT_FALSE(search.walkthroughUnknown);
    EXPECT_EQ(winVerdict(search), Verdict::YES);
    EXPECT_EQ(roomVerdict(search, 0, 0), Verdict::YES);
    const bool givenUp = medpacs == 8;
    EXPECT_EQ(search.riflesUndecided, givenUp);
    EXPECT_EQ(rifleVerdict(search, 2, 0), givenUp ? Verdict::UNDECIDED : Verdict::NO);
    EXPECT_EQ(undecidedReport(story, search),
              givenUp ? "the search stopped after " + std::to_string(search.statesSeen) +
                            " game states; the rooms and the win are decided, but whether the "
                            "rifle in room [2][0] can be taken is undecided: it alone would cost "
                            "more game states than they did"
                      : "");
  }
}

// A search stopped at its limit keeps what it proved, names what it left undecided, and still
// calls unreachable the rooms that the relaxed search misses.
TEST(StorycheckSearch, StoppedSearchSaysWhatIsUndecided) {
  const std::vector<HardStory> stories = hardStories();
  ASSERT_EQ(stories.at(1).name, "full rooms behind locks");
  ASSERT_EQ(stories.back().name, "full rooms, final room walled off");
  // Loaded from their files, so that they know their lines.
  Story locked;
  Story walled;
  LoadError error;
  ASSERT_TRUE(parseStory("Display.txt", storyText(stories.at(1).story), locked, error));
  ASSERT_TRUE(parseStory("Display.txt", storyText(stories.back().story), walled, error));

  const SearchResult stopped = searchStory(locked, 100);
  EXPECT_TRUE(stopped.incomplete);
  EXPECT_FALSE(stopped.finalRoomReached);
  EXPECT_EQ(stopped.statesSeen, 100u);
  const std::vector<Finding> findings = checkStory(locked, stopped, storyText(locked));
  ASSERT_FALSE(findings.empty());
  const std::string expected =
      "the search stopped after 100 game states; undecided whether a "
      "game reaches room [";
  size_t found = 0;
  for (const Finding& finding : findings) {
    if (finding.message.rfind(expected, 0) != 0) continue;
    ++found;
    EXPECT_EQ(finding.line, 58);  // the start room's description
    EXPECT_NE(finding.message.find("undecided whether the story can be won"), std::string::npos);
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        const std::string name = "room [" + std::to_string(x) + "][" + std::to_string(y) + "]";
        EXPECT_EQ(finding.message.find(name) != std::string::npos, !stopped.roomReached[x][y])
            << name;
      }
    }
    EXPECT_EQ(finding.message.find("can never be reached"), std::string::npos);
  }
  EXPECT_EQ(found, 1u);
  const std::string map = storyMap(locked, stopped);
  EXPECT_NE(map.find("\n? the search stopped before it knew whether a game reaches it\n"),
            std::string::npos);

  // With room for 300 states the search for the shortest way stops, but the search for rooms
  // settles everything else.
  const SearchResult winnable = searchStory(locked, 300);
  EXPECT_FALSE(winnable.incomplete);
  EXPECT_TRUE(winnable.finalRoomReached);
  EXPECT_TRUE(winnable.walkthroughUnknown);
  EXPECT_TRUE(winnable.walkthrough.empty());
  // The JSON says the same: won, with no walkthrough to give.
  JsonWriter json;
  writeSearchJson(json, locked, winnable);
  const Json answer = JsonReader(json.text()).document();
  EXPECT_EQ(answer["winnable"].text, "yes");
  EXPECT_TRUE(answer["walkthrough"].isNull) << json.text();
  size_t unknown = 0;
  for (const Finding& finding : checkStory(locked, winnable, storyText(locked))) {
    if (finding.message.rfind("the search stopped", 0) != 0) continue;
    ++unknown;
    EXPECT_EQ(finding.message,
              "the search stopped after 300 game states; the story can be won, but its shortest "
              "walkthrough is unknown");
  }
  EXPECT_EQ(unknown, 1u);
  EXPECT_EQ(summaryLine("Display.txt", winnable),
            "Display.txt: 20 of 20 rooms reachable; winnable");

  // The walled-off final room is unreachable for the relaxed search too, so it is named.
  const SearchResult short_ = searchStory(walled, 100);
  EXPECT_TRUE(short_.incomplete);
  size_t unreachable = 0;
  for (const Finding& finding : checkStory(walled, short_, storyText(walled))) {
    if (finding.message.find("can never be reached") == std::string::npos) continue;
    ++unreachable;
    EXPECT_EQ(finding.message,
              "the final room, room [4][1], can never be reached from the start room");
  }
  EXPECT_EQ(unreachable, 1u);
}

}  // namespace

}  // namespace derelict

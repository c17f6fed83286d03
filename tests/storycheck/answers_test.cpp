// One answer in every output: the summary line, the findings, the maps, the JSON, the walkthrough
// and the Studio say the same of a story that the health of its medpacs decides and of one whose
// search stopped at its limit; and the relaxed reachability counts fights in a row together.
#include <gtest/gtest.h>

#include <string>

#include "check/check.h"
#include "check/report.h"
#include "check/solver.h"
#include "check/verdict.h"
#include "edit/studio.h"
#include "storycheck/fixtures.h"
#include "support/hard_stories.h"
#include "support/json_reader.h"
#include "support/story_text.h"
#include "world/player.h"

namespace derelict {

namespace {

// Every way to the final room rooms[4][1] runs through rooms[2][1] and then rooms[3][1], each with
// an alien of strength `strength`; 13 medpacs (one of them in rooms[3][1]), 5 keys and a rifle lie
// in the rooms before them, whose passages are all open. With `otherWay`, rooms[4][2] opens a
// second way round rooms[3][1], through rooms[2][2] and rooms[3][2].
Story twoGates(int strength, bool otherWay = false) {
  Story story = blankStory();
  openAllPassages(story);
  for (int y = 0; y < MAP_HEIGHT; ++y) {
    if (y != 1) setExit(story.rooms[2][y], Direction::EAST, false);
    if (y != 1) setExit(story.rooms[3][y], Direction::WEST, false);
  }
  for (int x : {3, 4}) {
    setExit(story.rooms[x][1], Direction::NORTH, false);
    setExit(story.rooms[x][1], Direction::SOUTH, false);
    setExit(story.rooms[x][0], Direction::SOUTH, false);
    setExit(story.rooms[x][2], Direction::NORTH, false);
  }
  if (otherWay) {
    setExit(story.rooms[2][2], Direction::EAST, true);
    setExit(story.rooms[3][2], Direction::WEST, true);
    setExit(story.rooms[4][2], Direction::NORTH, true);
  }
  for (int x : {2, 3}) {
    story.rooms[x][1].hasAlien = true;
    story.rooms[x][1].alienHealth = strength;
  }
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) story.rooms[x][y].hasMedpac = true;
  }
  story.rooms[3][1].hasMedpac = true;
  for (const auto& [x, y] : {std::pair{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}})
    story.rooms[x][y].hasKey = true;
  story.rooms[0][0].hasRifle = true;
  return story;
}

int countMarks(const std::string& map, const std::string& mark) { return occurrences(map, mark); }

TEST(StorycheckAnswers, RelaxedReachabilityCountsTheFightsOfEveryWayTogether) {
  // Strength 80 costs a player with the rifle more than half of the 15 + 13 x 10 health: each alien
  // alone can be killed, both cannot.
  bool reached[MAP_WIDTH][MAP_HEIGHT];
  OutOfReach why[MAP_WIDTH][MAP_HEIGHT];
  relaxedReach(twoGates(80), reached, INT32_MAX, why);
  EXPECT_TRUE(reached[3][1]);
  EXPECT_FALSE(reached[FINAL_X][FINAL_Y]);
  EXPECT_EQ(why[FINAL_X][FINAL_Y], OutOfReach::TOO_COSTLY);
  EXPECT_EQ(why[4][0], OutOfReach::NO_WAY) << "no way at all leads there";
  // With a second way round the second alien, one fight is enough on it.
  relaxedReach(twoGates(80, true), reached, INT32_MAX, why);
  EXPECT_TRUE(reached[FINAL_X][FINAL_Y]);
  EXPECT_EQ(why[FINAL_X][FINAL_Y], OutOfReach::NOT_PROVEN);
  // Weaker aliens cost less than all the health together.
  relaxedReach(twoGates(20), reached, INT32_MAX, why);
  EXPECT_TRUE(reached[FINAL_X][FINAL_Y]);
}

// The final room lies behind an alien of strength 20 that only the rifle beats with the health
// there is; the rifle lies behind doors of level 4, above the rifle's level, so that no game takes
// it. The relaxed reachability takes the rifle wherever one lies and lets the final room be; the
// search proves that no game gets there alive, and says so.
TEST(StorycheckAnswers, AFinalRoomThatNoGameReachesAliveSaysWhy) {
  Story story = blankStory();
  openAllPassages(story);
  setExit(story.rooms[FINAL_X][FINAL_Y], Direction::NORTH, false);
  setExit(story.rooms[FINAL_X][FINAL_Y - 1], Direction::SOUTH, false);
  setExit(story.rooms[FINAL_X][FINAL_Y], Direction::SOUTH, false);
  setExit(story.rooms[FINAL_X][FINAL_Y + 1], Direction::NORTH, false);
  Room& gate = story.rooms[FINAL_X - 1][FINAL_Y];
  gate.hasAlien = true;
  gate.alienHealth = 20;
  for (int x = 0; x < MAP_WIDTH; ++x) story.rooms[x][3].hasKey = true;
  story.rooms[0][0].hasRifle = story.rooms[0][0].hasMedpac = true;
  setKey(story.rooms[0][1], Direction::NORTH, 4);
  setKey(story.rooms[1][0], Direction::WEST, 4);
  bool relaxed[MAP_WIDTH][MAP_HEIGHT];
  relaxedReach(story, relaxed);
  ASSERT_TRUE(relaxed[FINAL_X][FINAL_Y]);

  const RunResult check = runCheck({}, storyText(story));
  EXPECT_NE(check.err.find(
                "Display.txt:" + std::to_string(fieldLine(FINAL_X, FINAL_Y, Room::DESCRIPTION)) +
                ": warning: the final room, room [4][1], can never be reached from "
                "the start room: no game gets there alive\n"),
            std::string::npos)
      << check.err;
  EXPECT_EQ(check.out, "Display.txt: 19 of 20 rooms reachable; not winnable\n");
}

// A medpac kept by an alien that costs more than it gives is no help at the door of the final
// room: storycheck says so at once, in the warning, the note and the summary.
TEST(StorycheckAnswers, TheFightsInOrderKeepTheFinalRoomOutWithTheirReason) {
  const RunResult check = runCheck({}, storyText(medpacKeptByAnAlien(12)));
  EXPECT_EQ(check.status, STATUS_WARNINGS);
  for (const std::string& line :
       {"Display.txt:" + std::to_string(fieldLine(FINAL_X, FINAL_Y, Room::DESCRIPTION)) +
            ": warning: the final room, room [4][1], can never be reached from the start room: "
            "the aliens on the ways there cost more health than the medpacs reached before them "
            "can give\n",
        "Display.txt:" + std::to_string(fieldLine(3, 1, Room::ALIEN_HEALTH)) +
            ": note: no game kills the alien in room [3][1] (strength 20) alive: its fight after "
            "those in room [2][2] takes at least 33 health, but a game has at most 25 (1 medpac) "
            "by then; it shuts off room [4][1]\n"}) {
    EXPECT_NE(check.err.find(line), std::string::npos) << line << check.err;
  }
  EXPECT_EQ(check.out, "Display.txt: 6 of 20 rooms reachable; not winnable\n");
  EXPECT_EQ(runCheck({}, storyText(medpacKeptByAnAlien(4))).out,
            "Display.txt: 7 of 20 rooms reachable; winnable in 27 commands\n");
}

TEST(StorycheckAnswers, TwoStrongGatesAreNotWinnableWithTheReasonInEveryOutput) {
  const std::string text = storyText(twoGates(100));
  const std::string finding =
      "Display.txt:" + std::to_string(fieldLine(FINAL_X, FINAL_Y, Room::DESCRIPTION)) +
      ": warning: the final room, room [4][1], can never be reached from the start room: the "
      "aliens on every way there cost more health than all the medpacs can give\n";

  const RunResult check = runCheck({}, text);
  EXPECT_EQ(check.status, STATUS_WARNINGS);
  EXPECT_NE(check.err.find(finding), std::string::npos) << check.err;
  EXPECT_EQ(check.out, "Display.txt: 13 of 20 rooms reachable; not winnable\n");

  const RunResult walkthrough = runCheck({"--walkthrough"}, text);
  EXPECT_EQ(walkthrough.out, "");
  EXPECT_NE(walkthrough.err.find("no walkthrough: no game reaches the final room alive"),
            std::string::npos);

  const RunResult map = runCheck({"--map"}, text);
  EXPECT_EQ(countMarks(map.out, "?"), 0) << map.out;
  EXPECT_NE(map.out.find("FU"), std::string::npos) << map.out;

  const RunResult svg = runCheck({"--svg"}, text);
  EXPECT_NE(svg.out.find("room [4][1], the final room, which no game reaches"), std::string::npos);
  EXPECT_EQ(svg.out.find("could not decide"), std::string::npos);

  const RunResult json = runCheck({"--json"}, text);
  const Json search = JsonReader(json.out).document()["search"];
  EXPECT_EQ(search["winnable"].text, "no");
  EXPECT_TRUE(search["walkthrough"].isNull);
  EXPECT_EQ(search["rooms"].items.at(4 * FINAL_X + FINAL_Y)["reached"].text, "no");

  for (const std::string& output : {check.err, check.out, map.out, svg.out, json.out}) {
    EXPECT_EQ(output.find("undecided"), std::string::npos) << output;
  }

  // The Studio and the page's Author panel show the same lines and the same answer.
  const Json studio = JsonReader(studioCheck("Display.txt", text, true)).document();
  EXPECT_EQ(studio["summary"].text, "Display.txt: 13 of 20 rooms reachable; not winnable");
  EXPECT_EQ(studio["winnable"].text, "no");
  EXPECT_EQ(studio["lines"].text, check.err + check.out);
  EXPECT_EQ(storyReport("Display.txt", text).lines, check.err + check.out);
}

TEST(StorycheckAnswers, AStoppedSearchSaysUndecidedInEveryOutput) {
  const HardStory locked = hardStories().at(1);
  ASSERT_EQ(locked.name, "full rooms behind locks");
  Story story;
  LoadError error;
  const std::string text = storyText(locked.story);
  ASSERT_TRUE(parseStory("Display.txt", text, story, error));
  const SearchResult search = searchStory(story, 100);
  ASSERT_EQ(winVerdict(search), Verdict::UNDECIDED);

  const std::string summary = summaryLine("Display.txt", search);
  EXPECT_NE(summary.find("rooms reachable, "), std::string::npos) << summary;
  EXPECT_NE(summary.find(" undecided; winnable: undecided after 100 game states"),
            std::string::npos)
      << summary;
  const CheckReport report = checkReport("Display.txt", story, search, text);
  EXPECT_NE(report.warnings.find("undecided whether the story can be won"), std::string::npos);
  EXPECT_EQ(report.warnings.find("can never be reached"), std::string::npos);
  EXPECT_NE(storyMap(story, search).find("F?"), std::string::npos);
  EXPECT_NE(storySvg(story, search).find("the final room, which the search could not decide"),
            std::string::npos);
  const Json json = JsonReader(storyJson(story, &search)).document();
  EXPECT_EQ(json["search"]["winnable"].text, "undecided");
  EXPECT_TRUE(json["search"]["walkthrough"].isNull);
  EXPECT_TRUE(walkthroughScript(search).empty());
  EXPECT_EQ(noWalkthroughReason(search),
            "undecided whether the story can be won after 100 game states");
}

}  // namespace

}  // namespace derelict

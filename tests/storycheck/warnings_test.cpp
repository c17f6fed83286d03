// storycheck's warnings: each fixture breaks exactly one rule, and storycheck names the rule at
// its line and exits with 2; a story that follows every rule has no findings.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "check/check.h"
#include "storycheck/fixtures.h"
#include "support/story_text.h"

namespace derelict {

namespace {

// One parameter of StorycheckWarning: a name that gtest shows for the case, a change applied to a
// fresh openStory(), and the whole stderr that storycheck must print for the changed story.
// Because expectedErr is compared exactly, the order of findings and every trailing newline count.
struct WarningCase {
  const char* name;
  // The change runs on a new openStory() in each test, so no two cases share edits.
  std::function<void(Story&)> change;
  std::string expectedErr;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name in failure
// messages. Without it, the std::function member would leave gtest only the struct's raw bytes to
// print.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class StorycheckWarning : public testing::TestWithParam<WarningCase> {};

// Stdout is checked against summaryLine over searchStory of the same changed story, so the
// reachability counts in the summary follow the search rather than being written into each case.
TEST_P(StorycheckWarning, ReportsTheRuleAtItsLineAndExitsWithTwo) {
  Story story = openStory();
  GetParam().change(story);
  // No arguments: the default mode, whose findings go to stderr and whose summary goes to stdout.
  const RunResult r = runCheck({}, storyText(story));
  EXPECT_EQ(r.err, GetParam().expectedErr);
  EXPECT_EQ(r.out, summaryLine("Display.txt", searchStory(story)) + "\n");
  EXPECT_EQ(r.status, STATUS_WARNINGS);
}

// The lines named below are those on which storyText writes each value (fieldLine).
const WarningCase WARNING_CASES[] = {
    {"DescriptionWithoutFinalSpace",
     [](Story& s) { s.rooms[0][0].description = "A dark store room."; },
     "Display.txt:3: warning: the description of room [0][0] does not end in a space, so its "
     "last line will not print as written\n"},
    {"LookTextEndingInTwoSpaces", [](Story& s) { s.rooms[1][2].lookText = "Dust everywhere.  "; },
     "Display.txt:34: warning: the lookText of room [1][2] ends in more than one space, or is "
     "only a space\n"},
    {"IntroductionOfOnlyASpace", [](Story& s) { s.introduction[1] = " "; },
     "Display.txt:2: warning: introduction line 2 ends in more than one space, or is only a "
     "space\n"},
    {"CommTextOfACommStationWithoutFinalSpace",
     [](Story& s) {
       s.rooms[3][1].hasCommStation = true;
       s.rooms[3][1].commText = "Log entry 7";
     },
     "Display.txt:72: warning: the commText of room [3][1] does not end in a space, so its last "
     "line will not print as written\n"},
    {"WordOf79Characters",
     [](Story& s) { s.endings[0] = "The " + std::string(79, 'x') + " end. "; },
     "Display.txt:103: warning: ending line 1 has a word of 79 characters; words must have at "
     "most 78\n"},
    {"OneWayPassage", [](Story& s) { s.rooms[1][0].exitEast = false; },
     "Display.txt:45: warning: the passage west from room [2][0] to room [1][0] is one-way: "
     "room [1][0] has no exit east\n"},
    {"RoomBehindDoorsNoKeyOpens",
     [](Story& s) {
       s.rooms[1][0].keyWest = 2;
       s.rooms[0][1].keyNorth = 2;
     },
     "Display.txt:3: warning: room [0][0] can never be reached from the start room\n"
     "Display.txt:11: note: the exit north from room [0][1] needs a level 2 key, but no game holds "
     "more than level 1 before it; it shuts off room [0][0]\n"},
    {"AlienThatCannotBeShot", [](Story& s) { s.rooms[0][3].alienHealth = 3; },
     "Display.txt:21: warning: room [0][3] has an alien of strength 3 that cannot be shot "
     "(hasAlien is 0): it traps the player\n"},
    {"RifleWithoutKeys",
     [](Story& s) {
       // The medpac keeps this case to one finding; without it the closet warning of
       // RifleClosetWithoutItsMedpac would be printed as well.
       s.rooms[0][0].hasRifle = true;
       s.rooms[0][0].hasMedpac = true;
     },
     "Display.txt:5: warning: the rifle in room [0][0] can never be taken (it needs a level 3 "
     "key)\n"},
    {"ThirdKeyBeforeTheRifle",
     [](Story& s) {
       // Keys in rooms[1][3] and rooms[2][2]; the third, in rooms[0][0] behind level 3 doors,
       // is always taken last, and the rifle in rooms[3][3] may still be in its closet then.
       s.rooms[1][3].hasKey = true;
       s.rooms[2][2].hasKey = true;
       s.rooms[0][0].hasKey = true;
       // Level 3 on both doors into rooms[0][0] means its key can only be taken once the other two
       // are held, so it is always the third.
       s.rooms[1][0].keyWest = 3;
       s.rooms[0][1].keyNorth = 3;
       s.rooms[3][3].hasRifle = true;
       s.rooms[3][3].hasMedpac = true;
     },
     "Display.txt:5: warning: the key in room [0][0] can raise the key level beyond 3 while the "
     "rifle is still in its closet\n"},
    {"RoomOnlyBeyondTheFinalRoomsAlien",
     [](Story& s) {
       // rooms[4][0] opens only onto the final room, whose alien keeps the player in: shoot
       // there ends the game instead of hitting it.
       s.rooms[4][1].hasAlien = true;
       // Strength 4 is one of the shown strengths (12, 8 or 4), so the encounter-text warning of
       // AlienWithoutAnEncounterText does not join the blocking note.
       s.rooms[4][1].alienHealth = 4;
       // The passage is closed from both sides so that no one-way passage warning appears. After
       // this, rooms[4][0] can be entered only from the final room.
       s.rooms[3][0].exitEast = s.rooms[4][0].exitWest = false;
     },
     "Display.txt:83: warning: room [4][0] can never be reached from the start room\n"
     "Display.txt:91: note: the alien in room [4][1] (strength 4) is never killed, as shoot in "
     "the final room ends the game, and blocks its exits; it shuts off room [4][0]\n"},
    {"FinalRoomWalledOff", [](Story& s) { wallOff(s, 4, 1); },
     "Display.txt:88: warning: the final room, room [4][1], can never be reached from the start "
     "room\n"
     "Display.txt:88: note: no exit leads into room [4][1] from the rest of the ship\n"},
    {"DeadAlienOfStrengthZero",
     [](Story& s) {
       // Zero counts as dead even though hasAlien is set, and the message echoes the value.
       s.rooms[0][3].hasAlien = true;
       s.rooms[0][3].alienHealth = 0;
     },
     "Display.txt:21: warning: room [0][3] has an alien that is dead from the start "
     "(alienHealth 0)\n"},
    {"DeadAlienOfNegativeStrength",
     [](Story& s) {
       // Negative strength falls under the same rule as zero, and the printed value keeps its
       // sign.
       s.rooms[0][3].hasAlien = true;
       s.rooms[0][3].alienHealth = -5;
     },
     "Display.txt:21: warning: room [0][3] has an alien that is dead from the start "
     "(alienHealth -5)\n"},
    {"CommStationWithEmptyCommText", [](Story& s) { s.rooms[3][1].hasCommStation = true; },
     "Display.txt:72: warning: room [3][1] has a CommStation with an empty commText: use comm "
     "prints nothing\n"},
    {"RifleClosetWithoutItsMedpac",
     [](Story& s) {
       // With two keys the closet can be opened, so the rifle itself draws no warning. Only the
       // missing medpac is left to report.
       s.rooms[1][3].hasKey = s.rooms[2][2].hasKey = true;
       s.rooms[3][3].hasRifle = true;
     },
     "Display.txt:80: warning: the rifle closet in room [3][3] shows a medpac, but the room has "
     "none (hasMedpac is 0)\n"},
    {"AlienWithoutAnEncounterText",
     [](Story& s) {
       // 5 is none of 12, 8 or 4, so storycheck assumes the room's description must describe the
       // alien.
       s.rooms[0][3].hasAlien = true;
       s.rooms[0][3].alienHealth = 5;
     },
     "Display.txt:21: warning: the alien in room [0][3] has strength 5, not 12, 8 or 4: while it "
     "lives the room shows its description, which must describe the alien\n"},
    {"BytesAbove127", [](Story& s) { s.rooms[1][2].lookText = "Caf\xc3\xa9 du n\xe9on. "; },
     "Display.txt:34: warning: the lookText of room [1][2] holds bytes above 127: the game counts "
     "bytes, so its lines print shorter than 79 columns and a long word can be cut inside a "
     "character\n"},
    {"SeveralFindingsInLineOrder",
     [](Story& s) {
       s.endings[1] = "Game over.";
       s.rooms[0][0].description = "Dark.";
     },
     "Display.txt:3: warning: the description of room [0][0] does not end in a space, so its "
     "last line will not print as written\n"
     "Display.txt:104: warning: ending line 2 does not end in a space, so its last line will "
     "not print as written\n"},
};

// The lambda turns each case's name into the suffix of the test name, for example
// Kinds/StorycheckWarning.OneWayPassage/DescriptionWithoutFinalSpace.
INSTANTIATE_TEST_SUITE_P(Kinds, StorycheckWarning, testing::ValuesIn(WARNING_CASES),
                         [](const testing::TestParamInfo<WarningCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(StorycheckClean, StoryThatFollowsEveryRuleHasNoFindings) {
  Story story = openStory();
  story.introduction[0] = "You wake up in the dark. ";
  story.introduction[1] = "Somewhere an alarm is ringing. ";
  // A word of 78 characters still fits a printed line.
  story.rooms[2][3].description = "A " + std::string(78, 'w') + " corridor. ";
  story.rooms[2][3].lookText = "Nothing here. ";
  // Texts the game never prints are not checked: the final room's lookText (look ends the game
  // there) and the commText of a room without a CommStation.
  story.rooms[4][1].lookText = "never shown";
  story.rooms[1][1].commText = "no station here";
  // A station whose commText ends in one space is checked and passes.
  story.rooms[3][0].hasCommStation = true;
  story.rooms[3][0].commText = "Station log. ";
  // Two keys open the rifle's closet, and no third key can pass its level.
  story.rooms[1][3].hasKey = true;
  story.rooms[2][2].hasKey = true;
  story.rooms[3][3].hasRifle = true;
  story.rooms[3][3].hasMedpac = true;
  // An alien that can be shot and killed.
  story.rooms[0][0].hasAlien = true;
  // A standard strength of 4 that can be shot; the medpac in rooms[1][1] stands next to it in the
  // story.
  story.rooms[0][0].alienHealth = 4;
  story.rooms[1][1].hasMedpac = true;
  story.endings[0] = "You made it. ";
  story.endings[1] = "You shot the bridge. ";

  // Four steps lead from the start room to the final room, and look there wins.
  const RunResult r = runCheck({}, storyText(story));
  EXPECT_EQ(r.err, "");
  // Four moves plus look make the 5 commands in the summary.
  EXPECT_EQ(r.out, "Display.txt: 20 of 20 rooms reachable; winnable in 5 commands\n");
  EXPECT_EQ(r.status, STATUS_CLEAN);

  // The summary counts the rooms some game reaches.
  wallOff(story, 0, 3);
  // The single argument is the file name, and it prefixes every message and the summary in place
  // of the default "Display.txt".
  const RunResult named = runCheck({"./Display.txt"}, storyText(story));
  EXPECT_EQ(named.err,
            "./Display.txt:18: warning: room [0][3] can never be reached from the start room\n"
            "./Display.txt:18: note: no exit leads into room [0][3] from the rest of the ship\n");
  EXPECT_EQ(named.out, "./Display.txt: 19 of 20 rooms reachable; winnable in 5 commands\n");
  EXPECT_EQ(named.status, STATUS_WARNINGS);
}

TEST(StorycheckWarning, LinesAfterTheSecondEndingAreNamed) {
  const std::string story = storyText(openStory());
  for (const auto& [extra, expectedErr] :
       {std::pair{std::string("\n"),
                  std::string("Display.txt:105: warning: 1 line follows ending line 2 and the game "
                              "never reads it (often a line above is one too many)\n")},
        std::pair{std::string("one\ntwo"),
                  std::string("Display.txt:105: warning: 2 lines follow ending line 2 and the game "
                              "never reads them (often a line above is one too many)\n")}}) {
    // The count in the message follows the lines after ending 2: "\n" gives one, and "one\ntwo"
    // gives two, which switches the wording to the plural.
    const RunResult r = runCheck({}, story + extra);
    EXPECT_EQ(r.err, expectedErr);
    // The extra lines do not change the story read, so the summary is that of the plain
    // openStory().
    EXPECT_EQ(r.out, summaryLine("Display.txt", searchStory(openStory())) + "\n");
    EXPECT_EQ(r.status, STATUS_WARNINGS);
  }
}

}  // namespace

}  // namespace derelict

// Whole-program tests of storycheck: it runs on story fixtures written in code, and its verdicts,
// messages and walkthroughs are compared with what the game itself does with the same files.
//
// In a fixture written by storyText() the record of rooms[x][y] is record n = 4x + y + 1 and
// begins at line 3 + 5 (n - 1): description, lookText, flags, integers, commText. The two
// ending lines are lines 103 and 104.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "check/check.h"
#include "support/hard_stories.h"
#include "support/run_program.h"
#include "support/story_text.h"

namespace derelict {

namespace {

// Exit statuses the tests expect from storycheck: 0 when it reports nothing, 1 when the story is
// refused with the game's own message, 2 when it prints warnings (including when there is no
// walkthrough), and 64 for a bad command line.
constexpr int STATUS_CLEAN = 0;
constexpr int STATUS_REFUSED = 1;
constexpr int STATUS_WARNINGS = 2;
constexpr int STATUS_USAGE = 64;

// The last text the game prints. Tests compare the end of the game's output with the winning
// ending followed by this, so it must match the game's farewell byte for byte.
constexpr const char* FAREWELL = "\nThanks for playing!\n\n\nPress enter to exit ";

// Prepends the binary as argv[0] and gives no standard input. The tests below treat `story` as the
// file storycheck finds as Display.txt in its working directory, and std::nullopt as no such file
// at all.
RunResult runCheck(const std::vector<std::string>& args, const std::optional<std::string>& story) {
  std::vector<std::string> argv = {STORYCHECK_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, story, "");
}

// Every room reachable, no items, no aliens, empty texts: a story with nothing to warn about.
Story openStory() {
  // The warning cases apply one change to this story and expect exactly one message, so this base
  // story must itself draw no findings.
  Story story = blankStory();
  openAllPassages(story);
  return story;
}

// Closes every passage into and out of rooms[x][y], both ways.
void wallOff(Story& story, int x, int y) {
  // y grows southward, so rooms[x][y - 1] lies north and its exitSouth leads into this room. Each
  // neighbour is touched only if it exists. For wallOff(s, 4, 1) this clears
  // rooms[4][0].exitSouth, rooms[4][2].exitNorth and rooms[3][1].exitEast; x = 4 is the last
  // column, so there is no east neighbour.
  Room& room = story.rooms[x][y];
  room.exitNorth = room.exitSouth = room.exitEast = room.exitWest = false;
  if (y > 0) story.rooms[x][y - 1].exitSouth = false;
  if (y < MAP_HEIGHT - 1) story.rooms[x][y + 1].exitNorth = false;
  if (x < MAP_WIDTH - 1) story.rooms[x + 1][y].exitWest = false;
  if (x > 0) story.rooms[x - 1][y].exitEast = false;
}

// std::getline yields no empty element for a final line feed, but keeps a last line that lacks
// one. A trailing '\r' is dropped so CRLF files split like LF files. Empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// `text` with its line `number` (from 1) replaced by `replacement`.
std::string withLine(const std::string& text, int number, const std::string& replacement) {
  // lines.at throws std::out_of_range for a line past the end. The text is rebuilt with "\n" after
  // every line, so CRLF endings and a missing final line feed are normalised. A replacement that
  // holds line feeds becomes several lines, as the spread-numbers JSON case uses.
  std::vector<std::string> lines = splitLines(text);
  lines.at(static_cast<size_t>(number - 1)) = replacement;
  std::string result;
  for (const std::string& line : lines) result += line + "\n";
  return result;
}

// `text` without its line `number` (from 1).
std::string withoutLine(const std::string& text, int number) {
  std::vector<std::string> lines = splitLines(text);
  lines.erase(lines.begin() + (number - 1));
  std::string result;
  for (const std::string& line : lines) result += line + "\n";
  return result;
}

// `text` with `line` inserted so that it becomes line `number` (from 1).
std::string withExtraLine(const std::string& text, int number, const std::string& line) {
  std::vector<std::string> lines = splitLines(text);
  lines.insert(lines.begin() + (number - 1), line);
  std::string result;
  for (const std::string& l : lines) result += l + "\n";
  return result;
}

// An open story whose rooms all have texts, so that a shifted line meets a word.
Story wordyStory() {
  // Unlike openStory's empty texts, every text line now holds a word. A record shifted by a line
  // therefore fails where a word such as "Log." or "Look." meets a number, as the refused cases
  // expect.
  Story story = openStory();
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      story.rooms[x][y].description = "Room. ";
      story.rooms[x][y].lookText = "Look. ";
      story.rooms[x][y].commText = "Log. ";
    }
  }
  return story;
}

// The first `count` lines of `text`, each with its line feed.
std::string firstLines(const std::string& text, int count) {
  size_t end = 0;
  for (int i = 0; i < count; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

// ---------------------------------------------------------------------------------------------
// Warnings: each fixture breaks exactly one rule.

struct WarningCase {
  // The name becomes the test name. change is applied to openStory(), and expectedErr is the whole
  // of standard error, so the case fails on any extra or missing message.
  const char* name;
  std::function<void(Story&)> change;
  std::string expectedErr;
};

// Lets googletest print a failing parameter by its name rather than dumping the bytes of the
// struct and its std::function.
void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class StorycheckWarning : public testing::TestWithParam<WarningCase> {};

// Standard output is compared with the library's own summaryLine of searchStory. This test
// therefore pins only the warnings and the status; the summary's numbers are pinned in
// StorycheckClean.
TEST_P(StorycheckWarning, ReportsTheRuleAtItsLineAndExitsWithTwo) {
  Story story = openStory();
  GetParam().change(story);
  const RunResult r = runCheck({}, storyText(story));
  EXPECT_EQ(r.err, GetParam().expectedErr);
  EXPECT_EQ(r.out, summaryLine("Display.txt", searchStory(story)) + "\n");
  EXPECT_EQ(r.status, STATUS_WARNINGS);
}

// Lines used below: rooms[0][0] is record 1 (lines 3-7), rooms[0][3] record 4 (lines 18-22),
// rooms[1][2] record 7 (lines 33-37), rooms[2][0] record 9 (lines 43-47), rooms[3][1] record 14
// (lines 68-72), rooms[4][1] record 18 (lines 88-92).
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
     "Display.txt:3: warning: room [0][0] can never be reached from the start room\n"},
    {"AlienThatCannotBeShot", [](Story& s) { s.rooms[0][3].alienHealth = 3; },
     "Display.txt:21: warning: room [0][3] has an alien of strength 3 that cannot be shot "
     "(hasAlien is 0): it traps the player\n"},
    {"RifleWithoutKeys",
     [](Story& s) {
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
       // These two doors are rooms[0][0]'s only ways in, so the key in it can be taken only after
       // the other two keys have been taken.
       s.rooms[1][0].keyWest = 3;
       s.rooms[0][1].keyNorth = 3;
       s.rooms[3][3].hasRifle = true;
       s.rooms[3][3].hasMedpac = true;
     },
     "Display.txt:5: warning: the key in room [0][0] can raise the key level beyond 3 while the "
     "rifle is still in its closet\n"},
    {"RoomOnlyBeyondTheFinalRoomsAlien",
     [](Story& s) {
       // rooms[4][0] (record 17, line 83) opens only onto the final room, whose alien keeps the
       // player in: shoot there ends the game instead of hitting it.
       s.rooms[4][1].hasAlien = true;
       s.rooms[4][1].alienHealth = 4;
       // Closing this passage both ways leaves rooms[4][0] linked only south to the final room.
       s.rooms[3][0].exitEast = s.rooms[4][0].exitWest = false;
     },
     "Display.txt:83: warning: room [4][0] can never be reached from the start room\n"},
    {"FinalRoomWalledOff", [](Story& s) { wallOff(s, 4, 1); },
     "Display.txt:88: warning: the final room, room [4][1], can never be reached from the start "
     "room\n"},
    {"DeadAlienOfStrengthZero",
     [](Story& s) {
       s.rooms[0][3].hasAlien = true;
       s.rooms[0][3].alienHealth = 0;
     },
     "Display.txt:21: warning: room [0][3] has an alien that is dead from the start "
     "(alienHealth 0)\n"},
    {"DeadAlienOfNegativeStrength",
     [](Story& s) {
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
       s.rooms[1][3].hasKey = s.rooms[2][2].hasKey = true;
       s.rooms[3][3].hasRifle = true;
     },
     "Display.txt:80: warning: the rifle closet in room [3][3] shows a medpac, but the room has "
     "none (hasMedpac is 0)\n"},
    {"AlienWithoutAnEncounterText",
     [](Story& s) {
       // 5 is none of the strengths the message lists, so the warning is given even though the
       // alien can be shot.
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
       // The changes are made in the opposite order to their lines; the expected text checks that
       // findings are printed sorted by line (3 before 104).
       s.endings[1] = "Game over.";
       s.rooms[0][0].description = "Dark.";
     },
     "Display.txt:3: warning: the description of room [0][0] does not end in a space, so its "
     "last line will not print as written\n"
     "Display.txt:104: warning: ending line 2 does not end in a space, so its last line will "
     "not print as written\n"},
};

// googletest accepts only letters, digits and underscores in parameter names and requires them to
// be unique, so each case's name must follow those rules.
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
  // A station whose commText ends in one space passes the CommStation rules the warning cases
  // break.
  story.rooms[3][0].hasCommStation = true;
  story.rooms[3][0].commText = "Station log. ";
  // Two keys open the rifle's closet, and no third key can pass its level.
  story.rooms[1][3].hasKey = true;
  story.rooms[2][2].hasKey = true;
  story.rooms[3][3].hasRifle = true;
  story.rooms[3][3].hasMedpac = true;
  // An alien that can be shot and killed.
  story.rooms[0][0].hasAlien = true;
  // An alien of a strength the warning cases accept, with hasAlien set, so it can be shot.
  story.rooms[0][0].alienHealth = 4;
  story.rooms[1][1].hasMedpac = true;
  story.endings[0] = "You made it. ";
  story.endings[1] = "You shot the bridge. ";

  // Four steps lead from the start room to the final room.
  const RunResult r = runCheck({}, storyText(story));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "Display.txt: 20 of 20 rooms reachable; winnable in 4 commands\n");
  EXPECT_EQ(r.status, STATUS_CLEAN);

  // The summary counts the rooms some game reaches.
  wallOff(story, 0, 3);
  const RunResult named = runCheck({"./Display.txt"}, storyText(story));
  EXPECT_EQ(named.err,
            "./Display.txt:18: warning: room [0][3] can never be reached from the start room\n");
  EXPECT_EQ(named.out, "./Display.txt: 19 of 20 rooms reachable; winnable in 4 commands\n");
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
    const RunResult r = runCheck({}, story + extra);
    EXPECT_EQ(r.err, expectedErr);
    EXPECT_EQ(r.out, summaryLine("Display.txt", searchStory(openStory())) + "\n");
    EXPECT_EQ(r.status, STATUS_WARNINGS);
  }
}

// ---------------------------------------------------------------------------------------------
// Refused files: storycheck gives the game's own verdict.

struct RefusedCase {
  // `story` is called only when the test runs, so each case builds its text then. `expectedNote`,
  // when set, is one line beginning with the file name.
  const char* name;
  std::function<std::string()> story;
  std::string expectedErr;
  std::string expectedNote = "";  // what storycheck adds after the game's message, if anything
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class StorycheckRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(StorycheckRefused, ReportsWhatTheGameReportsAndExitsWithOne) {
  // The game is given one line feed of input. Its standard error must match expectedErr, and
  // storycheck's must equal the game's message with the note appended. This keeps the checker's
  // verdict tied to what the game really prints.
  const std::string story = GetParam().story();
  const RunResult game = runGame(story, "\n");
  const RunResult check = runCheck({}, story);
  const std::string& note = GetParam().expectedNote;
  EXPECT_EQ(game.err, GetParam().expectedErr);
  EXPECT_EQ(check.err, game.err + note);
  EXPECT_EQ(check.out, "");
  EXPECT_EQ(check.status, STATUS_REFUSED);

  // With every option there is no output either, and a FILE argument names the file.
  for (const char* option : {"--walkthrough", "--map", "--svg", "--rooms", "--json"}) {
    SCOPED_TRACE(option);
    const RunResult named = runCheck({option, "./Display.txt"}, story);
    // Both the game's message and the note begin with the file name, so each one gets the "./"
    // prefix. An empty note adds nothing.
    EXPECT_EQ(named.err, "./" + GetParam().expectedErr + (note.empty() ? "" : "./" + note));
    EXPECT_EQ(named.out, "");
    EXPECT_EQ(named.status, STATUS_REFUSED);
  }
}

const RefusedCase REFUSED_CASES[] = {
    // rooms[2][3] is record 12, lines 58-62; its flags are on line 60.
    {"WordForAFlag", [] { return withLine(storyText(openStory()), 60, "0 0 0 0 0 true 1 0 1 1"); },
     "Display.txt:60: expected a flag (0 or 1) for hasKey of room [2][3], found \"true\"\n",
     "Display.txt:58: note: room [2][3] starts here; a line above may be missing or extra\n"},
    // A line missing or one too many near rooms[1][1] (record 6, lines 28-32): the game names
    // the line where a text meets a number read, storycheck the start of the room that shifted.
    {"MissingLookText", [] { return withoutLine(storyText(wordyStory()), 29); },
     "Display.txt:31: expected a flag (0 or 1) for hasKey of room [1][1], found \"Log.\"\n",
     "Display.txt:28: note: room [1][1] starts here; a line above may be missing or extra\n"},
    {"MissingCommTextAbove", [] { return withoutLine(storyText(wordyStory()), 27); },
     "Display.txt:31: expected a flag (0 or 1) for hasKey of room [1][1], found \"Log.\"\n",
     "Display.txt:28: note: room [1][1] starts here; a line above may be missing or extra\n"},
    {"ExtraLineAbove", [] { return withExtraLine(storyText(wordyStory()), 28, "Spare. "); },
     "Display.txt:30: expected a flag (0 or 1) for searched of room [1][1], found \"Look.\"\n",
     "Display.txt:28: note: room [1][1] starts here; a line above may be missing or extra\n"},
    // rooms[0][0] is record 1; its integers are on line 6.
    {"NumberBeyond32Bits", [] { return withLine(storyText(openStory()), 6, "2147483648 0 0 0 0"); },
     "Display.txt:6: expected a whole number from -2147483648 to 2147483647 for alienHealth of "
     "room [0][0], found \"2147483648\"\n"},
    // Lines 48 and 49 are the description and lookText of rooms[2][1] (record 10).
    {"FileEndingInsideARecord", [] { return firstLines(storyText(openStory()), 49); },
     "Display.txt:49: expected a flag (0 or 1) for searched of room [2][1], found the end of the "
     "file\n"},
    {"FileEndingBeforeTheEndings", [] { return firstLines(storyText(openStory()), 102); },
     "Display.txt:102: expected the ending line 1, found the end of the file\n"},
    // rooms[0][0] is on the north edge; its flags are on line 5.
    {"ExitOffTheMap",
     [] {
       Story story = openStory();
       story.rooms[0][0].exitNorth = true;
       return storyText(story);
     },
     "Display.txt:5: exitNorth of room [0][0] leads off the map\n"},
};

// Same naming rule as the warning cases: names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Files, StorycheckRefused, testing::ValuesIn(REFUSED_CASES),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// --walkthrough

// The only way to the final room runs start -> east rooms[3][3] (take the key) -> east
// rooms[4][3] -> north rooms[4][2] (an alien of strength 4: two shots) -> north through a level 2
// door into rooms[4][1]. Every other room can be reached, so the story is clean.
Story keyAndFightStory() {
  Story story = openStory();
  story.rooms[3][3].hasKey = true;
  story.rooms[4][2].hasAlien = true;
  story.rooms[4][2].alienHealth = 4;
  // The door north to the final room needs level 2. The only key, in rooms[3][3], is on the way,
  // so the walkthrough must include "take key".
  story.rooms[4][2].keyNorth = 2;
  story.rooms[4][2].exitWest = story.rooms[3][2].exitEast = false;
  story.rooms[4][1].exitWest = story.rooms[3][1].exitEast = false;
  story.rooms[4][1].exitNorth = story.rooms[4][0].exitSouth = false;
  story.endings[0] = "You reach the bridge. ";
  story.endings[1] = "You shoot the controls. ";
  return story;
}

// Expected --map output for mapStory. [0][0] shows U because it is walled off. "<---" between
// [1][0] and [2][0] is the one-way passage west. "^2v" below [4][1] marks the level 2 door north
// from [4][2]. "^v*" below [0][1] marks the level 12 door, since 10 or more shows as *. No
// connector is drawn where both sides are closed, such as [3][1]-[4][1].
constexpr const char* MAP_STORY_MAP =
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "|[0][0] U  |    |[1][0]    |<---|[2][0]    |<-->|[3][0]    |<-->|[4][0]    |\n"
    "|          |    |          |    |          |    |          |    |          |\n"
    "|          |    |          |    |          |    |M R C     |    |          |\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "                     ^v              ^v              ^v\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "|[0][1]    |<-->|[1][1]    |<-->|[2][1]    |<-->|[3][1]    |    |[4][1] F  |\n"
    "|          |    |          |    |          |    |          |    |          |\n"
    "|          |    |          |    |          |    |          |    |          |\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "     ^v*             ^v              ^v              ^v              ^2v\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "|[0][2]    |<-->|[1][2]    |<-->|[2][2]    |<-->|[3][2]    |    |[4][2]    |\n"
    "|          |    |          |    |          |    |          |    |A4        |\n"
    "|          |    |          |    |          |    |          |    |          |\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "     ^v              ^v              ^v              ^v              ^v\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "|[0][3]    |<-->|[1][3]    |<-->|[2][3] S  |<-->|[3][3]    |<-->|[4][3]    |\n"
    "|T5        |    |          |    |          |    |          |    |          |\n"
    "|          |    |          |    |          |    |K         |    |          |\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "\n"
    "S start room   F final room   U no game reaches this room\n"
    "A12 an alien of strength 12   T5 an alien of strength 5 that cannot be shot\n"
    "K key   M medpac   R rifle closet   C CommStation\n"
    "<--> ^v a passage both ways   ---> <--- ^ v one way only\n"
    ">2 <2 ^2 v2 the key level that way needs, where above 1 (* for 10 or more)\n";

// The leading empty line answers the introduction's pause. Then come the seven commands that reach
// the final room; the winning look or shoot is not part of the script, and the test adds it.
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
    // After the script come the winning command and an empty line for the final "Press enter to
    // exit".
    const RunResult game = runGame(story, check.out + command + "\n\n");
    // The game prints the ending without its final space, after four line feeds and before
    // FAREWELL.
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
  // Walling off the final room leaves no route. In tooStrong the only route is through
  // rooms[4][2], whose alien now has strength 40.
  Story walled = openStory();
  wallOff(walled, 4, 1);
  // An alien of strength 40 in the only room before the final one: the pistol cannot kill it
  // before it kills the player, and there is no rifle.
  Story tooStrong = keyAndFightStory();
  tooStrong.rooms[4][2].alienHealth = 40;

  // rooms[4][1] is record 18, which begins at line 88; the integers of rooms[4][2] are on 96.
  const std::string unreachable =
      "Display.txt:88: warning: the final room, room [4][1], can never be reached from the start "
      "room\n";
  const std::string noWalkthrough =
      "Display.txt: no walkthrough: no game reaches the final room alive\n";
  const std::string strength =
      "Display.txt:96: warning: the alien in room [4][2] has strength 40, not 12, 8 or 4: while it "
      "lives the room shows its description, which must describe the alien\n";
  // Warnings come in line order (88 before 96), then the no-walkthrough line, which has no line
  // number. The status is 2, and nothing goes to standard output.
  for (const auto& [story, expectedErr] :
       {std::pair{walled, unreachable + noWalkthrough},
        std::pair{tooStrong, unreachable + strength + noWalkthrough}}) {
    const RunResult r = runCheck({"--walkthrough"}, storyText(story));
    EXPECT_EQ(r.err, expectedErr);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, STATUS_WARNINGS);
  }
}

// ---------------------------------------------------------------------------------------------
// --map, --svg, --rooms, --json

// keyAndFightStory with one of each thing a map shows: a one-way passage from rooms[2][0] west,
// an alien that cannot be shot in rooms[0][3], a rifle closet with its medpac and a CommStation in
// rooms[3][0], a door that needs level 12 south from rooms[0][1], and rooms[0][0] walled off.
Story mapStory() {
  Story story = keyAndFightStory();
  // rooms[2][0] keeps its exit west, so the passage becomes one-way.
  story.rooms[1][0].exitEast = false;
  // hasAlien stays 0, which is the alien that cannot be shot (T5 on the map).
  story.rooms[0][3].alienHealth = 5;
  story.rooms[3][0].hasRifle = story.rooms[3][0].hasMedpac = true;
  story.rooms[3][0].hasCommStation = true;
  story.rooms[0][1].keySouth = 12;
  wallOff(story, 0, 0);
  return story;
}

TEST(StorycheckMap, DrawsRoomsPassagesLocksAndUnreachableRoomsInEightyColumns) {
  // The story has findings (a walled-off room, an alien that cannot be shot), yet --map prints
  // none and exits with 0.
  const RunResult r = runCheck({"--map"}, storyText(mapStory()));
  EXPECT_EQ(r.out, MAP_STORY_MAP);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, STATUS_CLEAN);
  // Every map line, the legend included, must fit 80 columns.
  for (const std::string& line : splitLines(r.out)) EXPECT_LE(line.size(), 80u) << line;
}

// The search restarts one byte after each match, so overlapping matches count: occurrences("aaa",
// "aa") is 2.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(StorycheckSvg, DrawsEveryRoomAsAGroupTitledWithWhatItHolds) {
  const Story story = mapStory();
  const RunResult r = runCheck({"--svg"}, storyText(story));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, STATUS_CLEAN);
  // rfind(..., 0) == 0 checks that the output starts with the svg tag.
  EXPECT_EQ(r.out.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" ", 0), 0u);
  ASSERT_GE(r.out.size(), 7u);
  EXPECT_EQ(r.out.substr(r.out.size() - 7), "</svg>\n");
  // Every group the picture opens is closed.
  EXPECT_EQ(occurrences(r.out, "<g>"), occurrences(r.out, "</g>"));

  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      // The prefix is followed by "]", so "[1][0]" does not also match "[1][0" inside a longer
      // index, and each room has exactly one titled group.
      const std::string title =
          "<g><title>room [" + std::to_string(x) + "][" + std::to_string(y) + "]";
      EXPECT_EQ(occurrences(r.out, title), 1u) << title;
    }
  }
  for (const char* title : {
           "<title>room [0][0], which no game reaches: nothing</title>",
           "<title>room [2][3], the start room: nothing</title>",
           "<title>room [4][1], the final room: nothing</title>",
           "<title>room [3][0]: a medpac, a rifle closet, a CommStation</title>",
           "<title>room [0][3]: an alien of strength 5 that cannot be shot</title>",
           "<title>room [4][2]: an alien of strength 4</title>",
           "<title>room [3][3]: a key</title>",
       }) {
    EXPECT_EQ(occurrences(r.out, title), 1u) << title;
  }
  // One line a passage, an arrowhead at each end that can be reached, and a padlock for each of
  // the two ways that need a key above 1 (level 12 south from rooms[0][1], 2 north from [4][2]).
  size_t passages = 0;
  size_t ways = 0;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const Room& room = story.rooms[x][y];
      if (x + 1 < MAP_WIDTH) {
        // Each pair of neighbours is counted once as a passage if either side has an exit, while
        // each open direction counts as one way. The one-way pair [1][0]-[2][0] gives one line and
        // one arrowhead.
        passages += room.exitEast || story.rooms[x + 1][y].exitWest ? 1 : 0;
        ways += (room.exitEast ? 1 : 0) + (story.rooms[x + 1][y].exitWest ? 1 : 0);
      }
      if (y + 1 < MAP_HEIGHT) {
        passages += room.exitSouth || story.rooms[x][y + 1].exitNorth ? 1 : 0;
        ways += (room.exitSouth ? 1 : 0) + (story.rooms[x][y + 1].exitNorth ? 1 : 0);
      }
    }
  }
  EXPECT_EQ(occurrences(r.out, "<line "), passages);
  EXPECT_EQ(occurrences(r.out, "marker-end=") + occurrences(r.out, "marker-start="), ways);
  // mapStory has exactly one one-way passage, so exactly one title ends in " only".
  EXPECT_EQ(occurrences(r.out, " only</title>"), 1u);
  for (const char* title : {
           "<title>passage between room [1][0] and room [2][0]: west only</title>",
           "<title>passage between room [0][1] and room [0][2]: south (key level 12), "
           "north</title>",
           "<title>passage between room [4][1] and room [4][2]: south, north (key level 2)</title>",
           "<title>passage between room [2][2] and room [2][3]: south, north</title>",
       }) {
    EXPECT_EQ(occurrences(r.out, title), 1u) << title;
  }
  // Two padlocks of this size, labelled 12 and 2 as the next two checks require.
  EXPECT_EQ(occurrences(r.out, "width=\"18\" height=\"14\""), 2u);
  EXPECT_NE(r.out.find(">12</text>"), std::string::npos);
  EXPECT_NE(r.out.find(">2</text>"), std::string::npos);
  EXPECT_EQ(occurrences(r.out, "stroke-dasharray"), 1u);
}

// Every option on the shipped story and on every hard story: the map fits 80 columns and shows
// the 20 rooms, the picture has a titled group for each, the listing names every record.
TEST(StorycheckMap, EveryOptionWorksOnTheShippedAndTheHardStories) {
  // The shipped file is read through testDataPath; the hard stories are built in code and turned
  // into text.
  std::vector<std::pair<std::string, std::string>> files = {
      {"shipped", readFile(testDataPath("../data/Display.txt"))}};
  for (const HardStory& hard : hardStories()) files.push_back({hard.name, storyText(hard.story)});
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    const RunResult map = runCheck({"--map"}, text);
    const RunResult svg = runCheck({"--svg"}, text);
    const RunResult rooms = runCheck({"--rooms"}, text);
    for (const RunResult* r : {&map, &svg, &rooms}) {
      EXPECT_EQ(r->err, "");
      EXPECT_EQ(r->status, STATUS_CLEAN);
    }
    for (const std::string& line : splitLines(map.out)) EXPECT_LE(line.size(), 80u) << line;
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        const std::string at = "[" + std::to_string(x) + "][" + std::to_string(y) + "]";
        // The legend has no "|" before a room index, so each match is the room's box.
        EXPECT_EQ(occurrences(map.out, "|" + at), 1u) << at;
        EXPECT_EQ(occurrences(svg.out, "<g><title>room " + at), 1u) << at;
        // Each record header starts its own line in the listing.
        EXPECT_EQ(occurrences(rooms.out, "\nroom " + at + ", record "), 1u) << at;
      }
    }
  }
}

TEST(StorycheckRooms, NamesEveryValueWithItsFieldAndLine) {
  Story story = openStory();
  story.introduction[0] = "Wake up. ";
  story.rooms[0][0].description = "Hydroponics. ";
  story.rooms[0][0].hasKey = true;
  story.rooms[0][0].alienHealth = -3;
  story.endings[1] = "Boom. ";
  // All fifteen numbers of rooms[0][0] on line 5: every later line moves up by one.
  std::string text = storyText(story);
  text = withoutLine(withLine(text, 5, splitLines(text)[4] + " " + splitLines(text)[5]), 6);
  const RunResult r = runCheck({"--rooms"}, text);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, STATUS_CLEAN);
  // The listing must begin with exactly these lines; each gives the line the loader read the value
  // from.
  EXPECT_EQ(r.out.rfind("    1  introduction line 1: Wake up. \n"
                        "    2  introduction line 2: \n"
                        "\n"
                        "room [0][0], record 1\n"
                        "    3  description     Hydroponics. \n"
                        "    4  lookText        \n"
                        "    5  searched        0\n"
                        "    5  hasAlien        0\n"
                        "    5  hasCommStation  0\n"
                        "    5  hasMedpac       0\n"
                        "    5  hasRifle        0\n"
                        "    5  hasKey          1\n"
                        "    5  exitNorth       0\n"
                        "    5  exitSouth       1\n"
                        "    5  exitEast        1\n"
                        "    5  exitWest        0\n"
                        "    5  alienHealth     -3\n"
                        "    5  keyNorth        0\n"
                        "    5  keySouth        0\n"
                        "    5  keyEast         0\n"
                        "    5  keyWest         0\n"
                        "    6  commText        \n"
                        "\n"
                        "room [0][1], record 2\n"
                        "    7  description     \n",
                        0),
            0u)
      << r.out;
  const std::string tail =
      "\n"
      "room [4][3], record 20\n"
      "   97  description     \n"
      "   98  lookText        \n"
      "   99  searched        0\n";
  // Record 20's first three values carry line numbers one lower than in an unchanged file.
  EXPECT_NE(r.out.find(tail), std::string::npos) << r.out;
  const std::string end =
      "  101  commText        \n"
      "\n"
      "  102  ending line 1: \n"
      "  103  ending line 2: Boom. \n";
  // The listing ends with the last commText and the two endings.
  ASSERT_GE(r.out.size(), end.size());
  EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
  EXPECT_EQ(occurrences(r.out, "\nroom ["), 20u);
}

// A JSON value, read by JsonReader: just enough JSON for storycheck's output.
struct Json {
  // Each character U+0000 to U+00FF is kept as one byte, so a string compares byte for byte with
  // the story text it came from. A value sets at most one of isString, isNumber and isFlag;
  // objects and arrays set none and fill members or items.
  std::string text;  // a string, as the bytes U+0000 to U+00FF stand for
  long long number = 0;
  bool flag = false;
  bool isString = false;
  bool isNumber = false;
  bool isFlag = false;
  std::vector<std::pair<std::string, Json>> members;
  std::vector<Json> items;

  // Returns the first member with the name. A missing name adds a test failure and returns a
  // static empty value (text "", number 0, flag false), so chained lookups such as
  // rooms[i]["lines"] keep going.
  const Json& operator[](const std::string& name) const {
    for (const auto& [key, value] : members) {
      if (key == name) return value;
    }
    ADD_FAILURE() << "no member " << name;
    static const Json none;
    return none;
  }
};

// Reads one JSON value; fails the calling test on anything else.
class JsonReader {
 public:
  // Only a reference is kept, so the text must outlive the reader.
  explicit JsonReader(const std::string& text) : text_(text) {}

  // One value, then nothing but whitespace; anything more fails the test.
  Json document() {
    Json value = read();
    space();
    EXPECT_EQ(at_, text_.size()) << "text after the JSON value";
    return value;
  }

 private:
  // Skips the four whitespace characters JSON allows.
  void space() {
    while (at_ < text_.size() && std::string(" \n\t\r").find(text_[at_]) != std::string::npos) {
      ++at_;
    }
  }
  // Skips whitespace first, so callers never need to call space() before it.
  bool take(char c) {
    space();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Commas are required only between members or items, never before the first. A member name is
  // read by read() itself, and a name that is not a string becomes "". fail() moves to the end of
  // the text and returns at once, which ends the enclosing loops.
  Json read() {
    Json value;
    space();
    if (take('{')) {
      while (!take('}')) {
        if (!value.members.empty() && !take(',')) return fail("expected , or }");
        std::string name = read().text;
        if (!take(':')) return fail("expected :");
        value.members.emplace_back(name, read());
      }
    } else if (take('[')) {
      while (!take(']')) {
        if (!value.items.empty() && !take(',')) return fail("expected , or ]");
        value.items.push_back(read());
      }
    } else if (take('"')) {
      value.isString = true;
      while (at_ < text_.size() && text_[at_] != '"') {
        const unsigned char c = static_cast<unsigned char>(text_[at_++]);
        if (c == '\\') {
          const char e = text_.at(at_++);
          if (e == 'u') {
            const unsigned code = std::stoul(text_.substr(at_, 4), nullptr, 16);
            at_ += 4;
            EXPECT_LE(code, 0xffu);
            value.text += static_cast<char>(code);
          } else {
            EXPECT_TRUE(e == '"' || e == '\\') << e;
            value.text += e;
          }
        } else if (c >= 0x80) {
          // Two bytes of UTF-8 for U+0080 to U+00FF.
          const unsigned char next = static_cast<unsigned char>(text_.at(at_++));
          // Only lead bytes C2 and C3 encode U+0080 to U+00FF.
          EXPECT_TRUE(c == 0xc2 || c == 0xc3) << int(c);
          // The lead's low bits form the top of the code. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9,
          // the same byte the story holds.
          value.text += static_cast<char>(((c & 0x1f) << 6) | (next & 0x3f));
        } else {
          // Control characters must arrive escaped.
          EXPECT_GE(c, 0x20) << "a raw control character";
          value.text += static_cast<char>(c);
        }
      }
      // Steps over the closing quote.
      ++at_;
    } else if (text_.compare(at_, 4, "true") == 0 || text_.compare(at_, 5, "false") == 0) {
      value.isFlag = true;
      // The first letter tells true from false, and the literal's length is skipped.
      value.flag = text_[at_] == 't';
      at_ += value.flag ? 4 : 5;
    } else {
      size_t end = 0;
      // std::stoll takes an optional sign and digits and reports how many characters it used
      // through `end`.
      value.number = std::stoll(text_.substr(at_), &end);
      value.isNumber = true;
      at_ += end;
    }
    return value;
  }
  Json fail(const char* what) {
    ADD_FAILURE() << what << " at " << at_;
    at_ = text_.size();
    return Json();
  }

  const std::string& text_;
  size_t at_ = 0;
};

// The story the JSON describes, by the field names of the record.
Story storyFromJson(const Json& json) {
  // The rooms array is in record order, so index i is x * MAP_HEIGHT + y, which the check below
  // pins. A missing field fails through Json::operator[] and reads as "", false or 0.
  Story story;
  for (int i = 0; i < 2; ++i) {
    story.introduction[i] = json["introduction"].items.at(static_cast<size_t>(i)).text;
    story.endings[i] = json["endings"].items.at(static_cast<size_t>(i)).text;
  }
  const std::vector<Json>& rooms = json["rooms"].items;
  EXPECT_EQ(rooms.size(), 20u);
  for (size_t i = 0; i < rooms.size() && i < 20; ++i) {
    const Json& r = rooms[i];
    EXPECT_EQ(r["x"].number * MAP_HEIGHT + r["y"].number, static_cast<long long>(i));
    Room& room = story.rooms[i / MAP_HEIGHT][i % MAP_HEIGHT];
    room.description = r["description"].text;
    room.lookText = r["lookText"].text;
    room.commText = r["commText"].text;
    // Pointers to members pair each JSON name with the Room field it fills.
    for (const auto& [name, flag] :
         {std::pair{"searched", &Room::searched}, std::pair{"hasAlien", &Room::hasAlien},
          std::pair{"hasCommStation", &Room::hasCommStation},
          std::pair{"hasMedpac", &Room::hasMedpac}, std::pair{"hasRifle", &Room::hasRifle},
          std::pair{"hasKey", &Room::hasKey}, std::pair{"exitNorth", &Room::exitNorth},
          std::pair{"exitSouth", &Room::exitSouth}, std::pair{"exitEast", &Room::exitEast},
          std::pair{"exitWest", &Room::exitWest}}) {
      EXPECT_TRUE(r[name].isFlag) << name;
      room.*flag = r[name].flag;
    }
    for (const auto& [name, number] :
         {std::pair{"alienHealth", &Room::alienHealth}, std::pair{"keyNorth", &Room::keyNorth},
          std::pair{"keySouth", &Room::keySouth}, std::pair{"keyEast", &Room::keyEast},
          std::pair{"keyWest", &Room::keyWest}}) {
      EXPECT_TRUE(r[name].isNumber) << name;
      // The values came from 32-bit fields, so the cast keeps them unchanged, INT32_MIN and
      // INT32_MAX included.
      room.*number = static_cast<int32_t>(r[name].number);
    }
  }
  return story;
}

// Compares every field of both stories; the line numbers in roomLines are checked separately.
void expectSameStory(const Story& a, const Story& b) {
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(a.introduction[i], b.introduction[i]);
    EXPECT_EQ(a.endings[i], b.endings[i]);
  }
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      SCOPED_TRACE("room [" + std::to_string(x) + "][" + std::to_string(y) + "]");
      const Room& p = a.rooms[x][y];
      const Room& q = b.rooms[x][y];
      EXPECT_EQ(p.description, q.description);
      EXPECT_EQ(p.lookText, q.lookText);
      EXPECT_EQ(p.commText, q.commText);
      EXPECT_EQ(std::tie(p.searched, p.hasAlien, p.hasCommStation, p.hasMedpac, p.hasRifle,
                         p.hasKey, p.exitNorth, p.exitSouth, p.exitEast, p.exitWest),
                std::tie(q.searched, q.hasAlien, q.hasCommStation, q.hasMedpac, q.hasRifle,
                         q.hasKey, q.exitNorth, q.exitSouth, q.exitEast, q.exitWest));
      EXPECT_EQ(std::tie(p.alienHealth, p.keyNorth, p.keySouth, p.keyEast, p.keyWest),
                std::tie(q.alienHealth, q.keyNorth, q.keySouth, q.keyEast, q.keyWest));
    }
  }
}

TEST(StorycheckJson, EveryStoryRoundTripsThroughItsJson) {
  // Exercises every escape path of JsonReader: quote, backslash, tab, control bytes, DEL, bytes
  // 0x80 and 0xff, and a NUL. The NUL is appended separately because a const char* literal would
  // stop at it.
  Story odd = openStory();
  odd.introduction[0] = std::string("Quotes \" and \\ and a tab\tand \x01\x1f\x7f\x80\xff ") +
                        std::string(1, '\0') + "end. ";
  // The same letter as one byte and as a UTF-8 pair must stay distinct, and a carriage return
  // inside a line must survive.
  odd.rooms[2][2].description = "Caf\xe9 \xc3\xa9 \r mid-line return. ";
  odd.rooms[1][1].searched = true;
  // The smallest int is written as -2147483647 - 1 because 2147483648 alone is not an int literal.
  odd.rooms[1][1].alienHealth = -2147483647 - 1;
  odd.rooms[1][1].keyEast = 2147483647;
  std::vector<std::pair<std::string, std::string>> files = {
      {"open", storyText(openStory())},
      {"map", storyText(mapStory())},
      {"odd bytes and extremes", storyText(odd)},
      {"shipped", readFile(testDataPath("../data/Display.txt"))},
  };
  // Numbers spread over lines, and a comment after the fifth integer.
  files.push_back({"spread numbers", withLine(storyText(mapStory()), 6, "0\n0 0\n0 0 comment")});
  for (const HardStory& hard : hardStories()) files.push_back({hard.name, storyText(hard.story)});

  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    // Both stories compared below go through parseStory: `loaded` from the file, `reloaded` from
    // the text rebuilt out of the JSON. Any field the JSON loses or alters then shows up as a
    // difference.
    Story loaded;
    LoadError error;
    ASSERT_TRUE(parseStory("Display.txt", text, loaded, error)) << error.message();
    const RunResult r = runCheck({"--json"}, text);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, STATUS_CLEAN);
    const Json json = JsonReader(r.out).document();
    const Story rebuilt = storyFromJson(json);
    Story reloaded;
    ASSERT_TRUE(parseStory("Display.txt", storyText(rebuilt), reloaded, error)) << error.message();
    expectSameStory(reloaded, loaded);
    // "lines" gives the line of each field as the loader saw it.
    const std::vector<Json>& rooms = json["rooms"].items;
    ASSERT_EQ(rooms.size(), 20u);
    // These names must follow the loader's field index order, which roomLines.field[f] uses.
    const char* const names[] = {
        "description", "lookText", "searched",  "hasAlien",  "hasCommStation", "hasMedpac",
        "hasRifle",    "hasKey",   "exitNorth", "exitSouth", "exitEast",       "exitWest",
        "alienHealth", "keyNorth", "keySouth",  "keyEast",   "keyWest",        "commText"};
    for (size_t i = 0; i < 20; ++i) {
      const Json& lines = rooms[i]["lines"];
      ASSERT_EQ(lines.members.size(), 18u);
      for (int f = 0; f < Room::FIELD_COUNT; ++f) {
        // Same index-to-room mapping as storyFromJson.
        EXPECT_EQ(lines[names[f]].number, loaded.roomLines[i / MAP_HEIGHT][i % MAP_HEIGHT].field[f])
            << i << " " << names[f];
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Command line

TEST(StorycheckCommandLine, HelpPrintsUsageOnStandardOutput) {
  // No story file is present, yet --help succeeds and prints usage on standard output.
  const RunResult r = runCheck({"--help"}, std::nullopt);
  EXPECT_EQ(r.out.rfind("usage: storycheck [--walkthrough | --map | --svg | --rooms | --json] "
                        "[FILE]\n",
                        0),
            0u)
      << r.out;
  for (const char* option : {"--walkthrough", "--map", "--svg", "--rooms", "--json"}) {
    // Each option is listed on its own line, indented two spaces and followed by a space.
    EXPECT_NE(r.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  }
  EXPECT_NE(r.out.find("\n  --help "), std::string::npos);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, STATUS_CLEAN);
}

TEST(StorycheckCommandLine, UnknownOptionOrSecondFileIsAUsageError) {
  const std::string story = storyText(openStory());
  // The message names the bad argument and is followed by the usage, all on standard error.
  for (const auto& [args, bad] :
       {std::pair{std::vector<std::string>{"--verbose"}, "--verbose"},
        std::pair{std::vector<std::string>{"Display.txt", "other.txt"}, "other.txt"}}) {
    SCOPED_TRACE(bad);
    const RunResult r = runCheck(args, story);
    EXPECT_EQ(r.err.rfind(std::string("storycheck: unexpected argument '") + bad + "'\n", 0), 0u)
        << r.err;
    EXPECT_NE(r.err.find("usage: storycheck"), std::string::npos);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, STATUS_USAGE);
  }
}

TEST(StorycheckCommandLine, WithoutFileReadsDisplayTxtOfTheWorkingDirectory) {
  Story story = openStory();
  // No final space, so the single warning shows which file was read and under what name.
  story.introduction[0] = "Hello";
  const RunResult found = runCheck({}, storyText(story));
  EXPECT_EQ(found.err,
            "Display.txt:1: warning: introduction line 1 does not end in a space, so its last "
            "line will not print as written\n");
  EXPECT_EQ(found.status, STATUS_WARNINGS);

  const RunResult missing = runCheck({}, std::nullopt);
  // Only the prefix is fixed; the reason that follows it is not checked.
  EXPECT_EQ(missing.err.rfind("Display.txt: cannot open the story file: ", 0), 0u) << missing.err;
  EXPECT_EQ(missing.status, STATUS_REFUSED);
}

TEST(StorycheckCommandLine, FileArgumentIsReadAndNamedInMessages) {
  Story story = openStory();
  story.introduction[0] = "Hello";
  const RunResult found = runCheck({"./Display.txt"}, storyText(story));
  EXPECT_EQ(found.err,
            "./Display.txt:1: warning: introduction line 1 does not end in a space, so its last "
            "line will not print as written\n");
  EXPECT_EQ(found.status, STATUS_WARNINGS);

  // The Display.txt of the working directory is not read instead of a missing FILE.
  const RunResult missing = runCheck({"stories/missing.txt"}, storyText(openStory()));
  EXPECT_EQ(missing.err.rfind("stories/missing.txt: cannot open the story file: ", 0), 0u)
      << missing.err;
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.status, STATUS_REFUSED);
}

// ---------------------------------------------------------------------------------------------
// The shipped story

TEST(StorycheckShippedStory, HasNoFindings) {
  const std::string story = readFile(testDataPath("../data/Display.txt"));
  // Stops before checking an empty text, which would say nothing about the shipped story.
  ASSERT_FALSE(story.empty());
  const RunResult r = runCheck({}, story);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, STATUS_CLEAN);
}

TEST(StorycheckShippedStory, WalkthroughWinsWithEitherEnding) {
  const std::string story = readFile(testDataPath("../data/Display.txt"));
  const std::vector<std::string> lines = splitLines(story);
  ASSERT_GE(lines.size(), 104u);
  const RunResult check = runCheck({"--walkthrough"}, story);
  ASSERT_EQ(check.status, STATUS_CLEAN) << check.err;
  // The game waits for enter after the introduction, so the script's first line must be empty.
  ASSERT_EQ(check.out.rfind("\n", 0), 0u) << "the script must answer the introduction's pause";

  for (const auto& [command, endingLine] : {std::pair{"look", 103}, std::pair{"shoot", 104}}) {
    SCOPED_TRACE(command);
    const std::string& ending = lines[static_cast<size_t>(endingLine - 1)];
    ASSERT_FALSE(ending.empty());
    const RunResult game = runGame(story, check.out + command + "\n\n");
    EXPECT_EQ(game.err, "");
    EXPECT_EQ(game.status, 0);
    EXPECT_EQ(game.out.find("You've been killed"), std::string::npos);
    // A text of at most 80 bytes, its final space included, prints on one line. The clean status
    // asserted above means it ends in that space, which substr drops.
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

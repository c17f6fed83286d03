/*
 * Tests of the story checker. Most tests start from wellWritten, change one thing, write the story
 * with storyText and read it back with readBack, so that the line tables of the read story match
 * the exact text being checked. The read story, not the changed one, then goes to checkStoryRules
 * or checkReport. Search answers come from everythingReached and are edited by hand rather than
 * produced by a search, so these tests cover only how answers become findings, summary lines and
 * scripts. The refusal tests cut a line out of a good text with withoutLine and check which record
 * lineMiscountNote blames.
 */
#include "check/check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check/report.h"
#include "support/story_text.h"
#include "world/story.h"

namespace derelict {

namespace {

// A winnable story whose every text prints well: open passages, a short text in each place.
Story wellWritten() {
  // Every text gets exactly one trailing space, the ending the checker asks of each text the game
  // prints, so that any finding comes from the change a test makes.
  Story story = blankStory();
  openAllPassages(story);
  story.introduction[0] = story.introduction[1] = "Intro. ";
  story.endings[0] = story.endings[1] = "End. ";
  for (auto& column : story.rooms) {
    for (Room& room : column) {
      room.description = "A room. ";
      room.lookText = "Nothing. ";
    }
  }
  return story;
}

// The story of `text` as the game reads it, with the line of every value.
Story readBack(const std::string& text) {
  // The name "F" is the file name the messages start with, e.g. "F:LINE: warning: ...".
  Story read;
  LoadError error;
  // EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function that
  // returns a value; a failed parse still returns whatever `read` holds.
  EXPECT_TRUE(parseStory("F", text, read, error)) << error.message();
  return read;
}

// `text` without its line `number` (from 1), line end included.
std::string withoutLine(const std::string& text, int number) {
  // Line `number` must exist and end in a line feed. For example, with "a\nb\nc\n" and number 2,
  // the loop runs once and start becomes 2, so the result is "a\n" followed by "c\n".
  size_t start = 0;
  for (int line = 1; line < number; ++line) start = text.find('\n', start) + 1;
  return text.substr(0, start) + text.substr(text.find('\n', start) + 1);
}

// Written and read back unchanged, the base story breaks no rule.
TEST(CheckStoryRules, AWellWrittenStoryHasNoFindings) {
  const std::string text = storyText(wellWritten());
  EXPECT_TRUE(checkStoryRules(readBack(text), text).empty());
}

// Each rule on its own: the one finding it gives, at the line and the value it concerns.
TEST(CheckStoryRules, EachRuleFindsWhatBreaksIt) {
  // One character more than the 78 the word rule allows.
  const std::string word79(79, 'w');
  struct Case {
    const char* what;
    std::function<void(Story&)> change;
    int x, y, field;  // the value concerned; -1 for none
    std::string message;
  };
  const Case cases[] = {
      {"a text without its final space", [](Story& s) { s.rooms[1][2].description = "Hall."; }, 1,
       2, Room::DESCRIPTION,
       "the description of room [1][2] does not end in a space, so its last line will not print "
       "as written"},
      {"a text of only a space", [](Story& s) { s.rooms[1][2].lookText = " "; }, 1, 2,
       Room::LOOK_TEXT,
       "the lookText of room [1][2] ends in more than one space, or is only a space"},
      {"two spaces at the end", [](Story& s) { s.introduction[1] = "Go.  "; }, -1, -1, -1,
       "introduction line 2 ends in more than one space, or is only a space"},
      {"bytes above 127, the lowest of them", [](Story& s) { s.endings[0] = "Caf\x80. "; }, -1, -1,
       -1,
       "ending line 1 holds bytes above 127: the game counts bytes, so its lines print shorter "
       "than 79 columns and a long word can be cut inside a character"},
      {"a word longer than a line",
       [&](Story& s) { s.rooms[0][0].description = "A " + word79 + " word. "; }, 0, 0,
       Room::DESCRIPTION,
       "the description of room [0][0] has a word of 79 characters; words must have at most 78"},
      {"the commText of a CommStation",
       [](Story& s) {
         // The commText is checked only because the room has a CommStation; the next test leaves a
         // commText without one unchecked.
         s.rooms[3][3].hasCommStation = true;
         s.rooms[3][3].commText = "Hello.";
       },
       3, 3, Room::COMM_TEXT,
       "the commText of room [3][3] does not end in a space, so its last line will not print as "
       "written"},
      {"a one-way passage", [](Story& s) { s.rooms[3][0].exitWest = false; }, 2, 0, Room::EXIT_EAST,
       "the passage east from room [2][0] to room [3][0] is one-way: room [3][0] has no exit "
       "west"},
      {"an alien that cannot be shot", [](Story& s) { s.rooms[0][2].alienHealth = 5; }, 0, 2,
       Room::ALIEN_HEALTH,
       "room [0][2] has an alien of strength 5 that cannot be shot (hasAlien is 0): it traps the "
       "player"},
      {"an alien dead from the start", [](Story& s) { s.rooms[0][2].hasAlien = true; }, 0, 2,
       Room::ALIEN_HEALTH, "room [0][2] has an alien that is dead from the start (alienHealth 0)"},
      {"a CommStation with nothing to say", [](Story& s) { s.rooms[1][1].hasCommStation = true; },
       1, 1, Room::COMM_TEXT,
       "room [1][1] has a CommStation with an empty commText: use comm prints nothing"},
      {"a rifle closet without its medpac", [](Story& s) { s.rooms[0][3].hasRifle = true; }, 0, 3,
       Room::HAS_RIFLE,
       "the rifle closet in room [0][3] shows a medpac, but the room has none (hasMedpac is 0)"},
      {"an alien without an encounter text",
       [](Story& s) {
         // A live alien of strength 5, which is none of 12, 8 or 4, so the room shows its
         // description while the alien lives.
         s.rooms[0][2].hasAlien = true;
         s.rooms[0][2].alienHealth = 5;
       },
       0, 2, Room::ALIEN_HEALTH,
       "the alien in room [0][2] has strength 5, not 12, 8 or 4: while it lives the room shows "
       "its description, which must describe the alien"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh story, so exactly one rule is broken at a time.
    Story story = wellWritten();
    c.change(story);
    const std::string text = storyText(story);
    // Reading the text back fills roomLines, endingLines and introductionLines, which give the
    // expected line below.
    story = readBack(text);
    const std::vector<Finding> findings = checkStoryRules(story, text);
    // ASSERT stops this case before findings[0] is read from an empty or longer list.
    ASSERT_EQ(findings.size(), 1u);
    const Finding& f = findings[0];
    EXPECT_EQ(f.message, c.message);
    EXPECT_EQ(f.roomX, c.x);
    EXPECT_EQ(f.roomY, c.y);
    EXPECT_EQ(f.field, c.field);
    // A room case expects the line of its field. Otherwise the only message starting with "end"
    // comes from endings[0], and the only other room-less case changes introduction[1].
    const int line = c.x >= 0                       ? story.roomLines[c.x][c.y].field[c.field]
                     : c.message.starts_with("end") ? story.endingLines[0]
                                                    : story.introductionLines[1];
    EXPECT_EQ(f.line, line);
  }
}

// What the game never shows is never checked: the final room's look text, a commText without a
// CommStation, an alien of a strength that has its encounter text, a word of 78 characters.
TEST(CheckStoryRules, WhatTheGameNeverShowsOrShowsWellIsNotAFinding) {
  Story story = wellWritten();
  // The final room's look text is never shown, so even a text without a space passes.
  story.rooms[FINAL_X][FINAL_Y].lookText = "no space";
  story.rooms[2][2].commText = "no space";
  story.rooms[1][1].hasAlien = true;
  // Strength 4 is one of the strengths that has an encounter text.
  story.rooms[1][1].alienHealth = 4;
  // 78 characters plus the final space: the longest word allowed.
  story.rooms[1][0].description = std::string(78, 'w') + " ";
  const std::string text = storyText(story);
  EXPECT_TRUE(checkStoryRules(readBack(text), text).empty());
}

TEST(CheckStoryRules, LinesAfterTheLastEndingAreCounted) {
  const std::string text = storyText(wellWritten());
  const Story story = readBack(text);
  // The first line after the second ending, where the finding about extra lines points.
  const int after = story.endingLines[1] + 1;
  // `text` ends in a line feed, so "extra" forms one more line.
  const std::vector<Finding> one = checkStoryRules(story, text + "extra");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].line, after);
  EXPECT_EQ(one[0].message,
            "1 line follows ending line 2 and the game never reads it (often a line above is one "
            "too many)");
  // Two more line feeds add two empty lines, which the message counts in the plural.
  const std::vector<Finding> two = checkStoryRules(story, text + "\n\n");
  ASSERT_EQ(two.size(), 1u);
  EXPECT_EQ(two[0].message,
            "2 lines follow ending line 2 and the game never reads them (often a line above is "
            "one too many)");
}

// Findings come in the order of their lines; at one line, in the order of the rules.
TEST(CheckStoryRules, FindingsStandInTheOrderOfTheirLines) {
  Story story = wellWritten();
  // No final space, so this finding falls at the last ending's line, after all room findings.
  story.endings[1] = "Last.";
  story.rooms[2][0].hasRifle = true;      // the flags' line of room [2][0]
  // Clearing [3][0]'s west exit makes the passage leaving [2][0] one-way; that finding is reported
  // at [2][0]'s flags line, the same line as the rifle closet without its medpac.
  story.rooms[3][0].exitWest = false;     // also: the passage east from [2][0] is one-way
  story.rooms[0][1].description = "No.";  // an earlier line
  const std::string text = storyText(story);
  story = readBack(text);
  const std::vector<Finding> findings = checkStoryRules(story, text);
  ASSERT_EQ(findings.size(), 4u);
  // The description of [0][1] comes before any line of [2][0], so its finding comes first.
  EXPECT_EQ(findings[0].roomX, 0);
  EXPECT_TRUE(findings[1].message.starts_with("the passage east from room [2][0]"));
  EXPECT_TRUE(findings[2].message.starts_with("the rifle closet in room [2][0]"));
  // At a shared line the passage rule comes before the rifle closet rule.
  EXPECT_EQ(findings[1].line, findings[2].line);
  EXPECT_TRUE(findings[3].message.starts_with("ending line 2"));
}

// A search's answers, made by hand: every room reached, the final room reached in 3 commands
// (won in 4).
SearchResult everythingReached() {
  SearchResult search;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y)
      search.roomReached[x][y] = search.relaxedReached[x][y] = true;
  }
  search.finalRoomReached = true;
  // Three commands reach the final room; the look or shoot there makes four in the summary.
  search.walkthrough = {"north", "east", "east"};
  return search;
}

TEST(CheckStorySearch, SaysWhatNoGameDoesAndWhatTheSearchLeftOpen) {
  const Story story = readBack(storyText(wellWritten()));
  EXPECT_TRUE(checkStorySearch(story, everythingReached()).empty());

  SearchResult search = everythingReached();
  // [0][0] is unreached even in the relaxed search and is marked NO_WAY, so it can never be
  // reached.
  search.relaxedReached[0][0] = false;
  search.roomReached[0][0] = false;
  search.outOfReach[0][0] = OutOfReach::NO_WAY;
  search.roomReached[FINAL_X][FINAL_Y] = false;  // the complete search never stood there
  // SEARCHED marks the final room as ruled out by a complete search, which gives the
  // unreachable-final-room finding.
  search.outOfReach[FINAL_X][FINAL_Y] = OutOfReach::SEARCHED;
  std::vector<Finding> findings = checkStorySearch(story, search);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].message, "room [0][0] can never be reached from the start room");
  EXPECT_EQ(findings[0].line, story.roomLines[0][0].field[Room::DESCRIPTION]);
  EXPECT_EQ(findings[1].message,
            "the final room, room [4][1], can never be reached from the start room");

  // Stopped early: what only the whole search could tell is undecided, not unreachable.
  search.incomplete = true;
  // With the search stopped early and the final room NOT_PROVEN, the final room becomes one
  // undecided finding. The hand-made result counted no states, hence "after 0 game states".
  search.finalRoomReached = false;
  search.outOfReach[FINAL_X][FINAL_Y] = OutOfReach::NOT_PROVEN;
  findings = checkStorySearch(story, search);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].message, "room [0][0] can never be reached from the start room");
  EXPECT_EQ(findings[1].message,
            "the search stopped after 0 game states; undecided whether a game reaches room "
            "[4][1]; undecided whether the story can be won");
  // The undecided finding has no record of its own and is placed at the start room's description
  // line.
  EXPECT_EQ(findings[1].line, story.roomLines[START_X][START_Y].field[Room::DESCRIPTION]);
}

TEST(CheckStorySearch, NamesRiflesNeverTakenAndKeysThatPassTheirLevel) {
  Story story = wellWritten();
  // The medpac goes with the rifle so that the rules give no closet finding; only the search
  // findings are tested here.
  story.rooms[1][3].hasRifle = story.rooms[1][3].hasMedpac = true;
  story.rooms[3][3].hasKey = true;
  story = readBack(storyText(story));
  SearchResult search = everythingReached();
  search.keyPassesRifle[3][3] = true;
  search.rifleNeverTaken[1][3] = true;
  std::vector<Finding> findings = checkStorySearch(story, search);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].message,
            "the rifle in room [1][3] can never be taken (it needs a level 3 key)");
  EXPECT_EQ(findings[0].field, Room::HAS_RIFLE);
  EXPECT_EQ(findings[1].message,
            "the key in room [3][3] can raise the key level beyond 3 while the rifle is still in "
            "its closet");
  EXPECT_EQ(findings[1].field, Room::HAS_KEY);
  // Once the rifle is taken on some path, only the key finding remains.
  search.rifleNeverTaken[1][3] = false;
  search.rifleTaken[1][3] = true;
  EXPECT_EQ(checkStorySearch(story, search).size(), 1u);
}

TEST(SummaryLine, CountsTheRoomsAndSaysWhetherAndHowTheStoryIsWon) {
  SearchResult search = everythingReached();
  // 20 rooms reached and a 3-command walkthrough plus the final command give "in 4 commands".
  EXPECT_EQ(summaryLine("F", search), "F: 20 of 20 rooms reachable; winnable in 4 commands");
  // The leading empty line answers the pause after the first introduction line.
  EXPECT_EQ(walkthroughScript(search), (std::vector<std::string>{"", "north", "east", "east"}));
  // With the shortest win unknown, the summary drops the count and the script is empty.
  search.walkthroughUnknown = true;
  EXPECT_EQ(summaryLine("F", search), "F: 20 of 20 rooms reachable; winnable");
  EXPECT_TRUE(walkthroughScript(search).empty());
  search.roomReached[FINAL_X][FINAL_Y] = false;
  search.outOfReach[FINAL_X][FINAL_Y] = OutOfReach::SEARCHED;
  search.finalRoomReached = false;
  // Unmarking the final room takes one room off the count and the win away.
  EXPECT_EQ(summaryLine("F", search), "F: 19 of 20 rooms reachable; not winnable");
  EXPECT_TRUE(walkthroughScript(search).empty());
}

TEST(CheckReport, PrintsEachFindingAsAWarningAndTheSummary) {
  Story story = wellWritten();
  story.rooms[0][1].description = "No.";
  const std::string text = storyText(story);
  story = readBack(text);
  const CheckReport report = checkReport("F", story, everythingReached(), text);
  // One finding gives exactly one warning line, "F:LINE: warning: MESSAGE" and a line feed; the
  // summary goes separately to standard output.
  EXPECT_EQ(report.warnings,
            "F:" + std::to_string(story.roomLines[0][1].field[Room::DESCRIPTION]) +
                ": warning: the description of room [0][1] does not end in a space, so its last "
                "line will not print as written\n");
  EXPECT_EQ(report.summary, "F: 20 of 20 rooms reachable; winnable in 4 commands\n");
}

// A refused file with a line too few in a record: the note names the record where the count
// went wrong; a wrong value that is no miscount gets no note.
TEST(RefusalReport, NotesWhereALineIsMissing) {
  Story story = wellWritten();
  for (auto& column : story.rooms) {
    // Every room now has a commText, so each record's text fields hold words.
    for (Room& room : column) room.commText = "Comm. ";
  }
  const std::string text = storyText(story);
  const Story read = readBack(text);
  const int lookLine = read.roomLines[1][1].field[Room::LOOK_TEXT];
  // Removing [1][1]'s lookText line shifts every later line of the record up by one, so a text
  // lands where a number is expected and parseStory refuses the file.
  const std::string missing = withoutLine(text, lookLine);
  Story refused;
  LoadError error;
  ASSERT_FALSE(parseStory("F", missing, refused, error));
  // The note points at the first line of the record where the count went wrong: [1][1]'s
  // description.
  EXPECT_EQ(refusalReport(missing, error),
            error.message() +
                "\nF:" + std::to_string(read.roomLines[1][1].field[Room::DESCRIPTION]) +
                ": note: room [1][1] starts here; a line above may be missing or extra\n");

  std::string wrongFlag = text;
  // Changes the first character of the first flags line holding this pattern to "2". The failed
  // value starts with a digit and no earlier text looks like numbers, so lineMiscount finds no
  // shift.
  wrongFlag.replace(text.find("0 0 0 0 0 0 0 1 1 0"), 1, "2");
  ASSERT_FALSE(parseStory("F", wrongFlag, refused, error));
  EXPECT_EQ(lineMiscountNote(wrongFlag, error), "");
  EXPECT_EQ(refusalReport(wrongFlag, error), error.message() + "\n");
}

// A record read whole whose commText holds the next record's numbers: a line too many above.
TEST(RefusalReport, NotesNumbersReadAsAText) {
  Story story = wellWritten();
  const std::string text = storyText(story);
  const Story read = readBack(text);
  const int commLine = read.roomLines[2][1].field[Room::COMM_TEXT];
  // One line too few in room [2][1]: its commText is read from room [2][2]'s description, and
  // so on, until room [2][2]'s flags take its numbers and its first text.
  const std::string missing = withoutLine(text, commLine);
  Story refused;
  LoadError error;
  ASSERT_FALSE(parseStory("F", missing, refused, error));
  // Only the column is checked, because which record of column 2 takes the numbers depends on how
  // far the shift runs.
  const std::string note = lineMiscountNote(missing, error);
  EXPECT_TRUE(note.starts_with("F:")) << error.message();
  EXPECT_NE(note.find(": note: room [2]["), std::string::npos) << note;
}

TEST(StoryJson, WritesEveryTextByteForByte) {
  Story story = wellWritten();
  // Bytes above 127, the control byte 0x7f, a quote and a backslash in one text.
  story.introduction[0] = "Caf\xc3\xa9 \x7f\"\\ ";
  const std::string json = storyJson(readBack(storyText(story)));
  EXPECT_TRUE(
      json.starts_with("{\n  \"introduction\": [\"Caf\xc3\xa9 \\u007f\\\"\\\\ \", \"Intro. \"],\n"
                       "  \"endings\": [\"End. \", \"End. \"],\n  \"rooms\": [\n    {\"x\": 0, "
                       "\"y\": 0, \"description\": \"A room. \", \"lookText\": \"Nothing. \", "
                       "\"searched\": false,"))
      << json.substr(0, 300);
  EXPECT_TRUE(json.ends_with("\"commText\": 102}}\n  ]\n}\n")) << json.substr(json.size() - 100);
}

}  // namespace

}  // namespace derelict

// Files the game refuses: storycheck gives the game's own verdict, with a note on the room where
// a line most likely went missing or was added, and exits with 1.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "storycheck/fixtures.h"
#include "support/story_text.h"

namespace derelict {

namespace {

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

struct RefusedCase {
  const char* name;
  std::function<std::string()> story;
  std::string expectedErr;
  std::string expectedNote = "";  // what storycheck adds after the game's message, if anything
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class StorycheckRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(StorycheckRefused, ReportsWhatTheGameReportsAndExitsWithOne) {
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
    EXPECT_EQ(named.err, "./" + GetParam().expectedErr + (note.empty() ? "" : "./" + note));
    EXPECT_EQ(named.out, "");
    EXPECT_EQ(named.status, STATUS_REFUSED);
  }
}

const RefusedCase REFUSED_CASES[] = {
    {"WordForAFlag",
     [] {
       return withLine(storyText(openStory()), fieldLine(2, 3, Room::SEARCHED),
                       "0 0 0 0 0 true 1 0 1 1");
     },
     "Display.txt:60: expected a flag (0 or 1) for hasKey of room [2][3], found \"true\"\n",
     "Display.txt:58: note: room [2][3] starts here; a line above may be missing or extra\n"},
    // A line missing or one too many near rooms[1][1]: the game names the line where a text
    // meets a number read, storycheck the start of the room that shifted.
    {"MissingLookText",
     [] { return withoutLine(storyText(wordyStory()), fieldLine(1, 1, Room::LOOK_TEXT)); },
     "Display.txt:31: expected a flag (0 or 1) for hasKey of room [1][1], found \"Log.\"\n",
     "Display.txt:28: note: room [1][1] starts here; a line above may be missing or extra\n"},
    {"MissingCommTextAbove",
     [] { return withoutLine(storyText(wordyStory()), fieldLine(1, 0, Room::COMM_TEXT)); },
     "Display.txt:31: expected a flag (0 or 1) for hasKey of room [1][1], found \"Log.\"\n",
     "Display.txt:28: note: room [1][1] starts here; a line above may be missing or extra\n"},
    {"ExtraLineAbove",
     [] {
       return withExtraLine(storyText(wordyStory()), fieldLine(1, 1, Room::DESCRIPTION), "Spare. ");
     },
     "Display.txt:30: expected a flag (0 or 1) for searched of room [1][1], found \"Look.\"\n",
     "Display.txt:28: note: room [1][1] starts here; a line above may be missing or extra\n"},
    {"NumberBeyond32Bits",
     [] {
       return withLine(storyText(openStory()), fieldLine(0, 0, Room::ALIEN_HEALTH),
                       "2147483648 0 0 0 0");
     },
     "Display.txt:6: expected a whole number from -2147483648 to 2147483647 for alienHealth of "
     "room [0][0], found \"2147483648\"\n"},
    {"FileEndingInsideARecord",
     [] { return firstLines(storyText(openStory()), fieldLine(2, 1, Room::LOOK_TEXT)); },
     "Display.txt:49: expected a flag (0 or 1) for searched of room [2][1], found the end of the "
     "file\n"},
    {"FileEndingBeforeTheEndings",
     [] { return firstLines(storyText(openStory()), fieldLine(4, 3, Room::COMM_TEXT)); },
     "Display.txt:102: expected the ending line 1, found the end of the file\n"},
    // rooms[0][0] is on the north edge.
    {"ExitOffTheMap",
     [] {
       Story story = openStory();
       story.rooms[0][0].exitNorth = true;
       return storyText(story);
     },
     "Display.txt:5: exitNorth of room [0][0] leads off the map\n"},
};

INSTANTIATE_TEST_SUITE_P(Files, StorycheckRefused, testing::ValuesIn(REFUSED_CASES),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

}  // namespace derelict

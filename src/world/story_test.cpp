/*
 * Tests for loading a story: StoryFile reads lines, 0/1 flags and 32-bit integers from text,
 * records the line each value stood on, and keeps its first failure as a message that names the
 * file and line. readStory drives a StoryFile over the whole five-line-per-room form to fill a
 * Story. parseStory does the same from a name and a text and reports a refusal as LoadError data,
 * and loadStory first reads a file from disk. Most tests write a varied Story with storyFileText,
 * read it back and compare the result with expectSameStory.
 */
#include "world/story.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/same_story.h"
#include "world/story_file.h"

namespace derelict {

namespace {

// --- StoryFile -------------------------------------------------------------------------------

TEST(StoryFile, RecordsTheLineOnWhichEachValueStands) {
  // Lines: 1 "first", 2 empty, 3 "  1", 4 the three numbers ending in "\r", 5 "next", 6 "last"
  // with no line feed.
  StoryFile file("F", "first\n\n  1\n 0  -5 7 rest of the line\r\nnext\nlast");
  std::string first, next, last;
  bool one = false, zero = true;
  int32_t minusFive = 0, seven = 0;
  file.readLine(first, "first");
  file.readFlag(one, "one");  // skips the blank line 2
  file.readFlag(zero, "zero");
  file.readInt(minusFive, "minusFive");
  file.readInt(seven, "seven");
  // Drops " rest of the line\r\n", so the next readLine starts at "next" and does not return that
  // tail.
  file.skipRestOfLine();
  file.readLine(next, "next");
  file.readLine(last, "last");  // the last line has no line feed

  EXPECT_FALSE(file.failed());
  EXPECT_EQ(file.error(), "");
  EXPECT_EQ(first, "first");
  EXPECT_TRUE(one);
  EXPECT_FALSE(zero);
  EXPECT_EQ(minusFive, -5);
  EXPECT_EQ(seven, 7);
  EXPECT_EQ(next, "next");
  EXPECT_EQ(last, "last");
  EXPECT_EQ(file.valueLines(), (std::vector<int>{1, 3, 4, 4, 4, 5, 6}));
  // The counter only moves past a line feed, and "last" has none, so it stays at 6.
  EXPECT_EQ(file.nextLineNumber(), 6);
}

TEST(StoryFile, LineLosesOnlyItsLineFeedAndACarriageReturnBeforeIt) {
  struct Case {
    const char* text;
    const char* line;
  };
  // Only the final line feed and one carriage return just before it are removed. An inner "\r",
  // leading blanks and a tab stay, and a text without a line feed comes back whole.
  const Case cases[] = {
      {"plain\nnext\n", "plain"},
      {"crlf\r\nnext\n", "crlf"},
      {"in\rside\n", "in\rside"},
      {"  two blanks lead \n", "  two blanks lead "},
      {"\nnext\n", ""},
      {"\r\nnext\n", ""},
      {"no line feed", "no line feed"},
      {"\ttab\n", "\ttab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StoryFile file("F", c.text);
    // Starts non-empty so that an empty line must overwrite it rather than leave it as it was.
    std::string line = "old";
    file.readLine(line, "line");
    EXPECT_EQ(line, c.line);
    EXPECT_FALSE(file.failed());
  }
}

TEST(StoryFile, FlagIsZeroOrOneWithAnOptionalSign) {
  struct Case {
    const char* text;
    const char* error;  // empty when the flag is read
    bool value;
  };
  const Case cases[] = {
      {"0", "", false},
      {"1", "", true},
      {"+1", "", true},
      {"-0", "", false},
      {"00", "", false},
      {"01", "", true},
      {"\n\t  1\n", "", true},
      {"1x", "", true},
      {"2", "F:1: expected a flag (0 or 1) for f, found \"2\"", false},
      {"-1", "F:1: expected a flag (0 or 1) for f, found \"-1\"", false},
      {"10", "F:1: expected a flag (0 or 1) for f, found \"10\"", false},
      {"true", "F:1: expected a flag (0 or 1) for f, found \"true\"", false},
      {"+", "F:1: expected a flag (0 or 1) for f, found \"+\"", false},
      {"x1", "F:1: expected a flag (0 or 1) for f, found \"x1\"", false},
      {"\n\n4294967297", "F:3: expected a flag (0 or 1) for f, found \"4294967297\"", false},
      {"", "F:1: expected a flag (0 or 1) for f, found the end of the file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StoryFile file("F", c.text);
    // Starts at the opposite of the expected value, so a passing case proves the read stored
    // something.
    bool flag = !c.value;
    file.readFlag(flag, "f");
    EXPECT_EQ(file.error(), c.error);
    EXPECT_EQ(file.failed(), *c.error != '\0');
    if (!file.failed()) {
      EXPECT_EQ(flag, c.value);
    }
  }
}

TEST(StoryFile, IntegerIsADecimalThatFits32Bits) {
  struct Case {
    const char* text;
    const char* found;  // nullptr when the number is read
    int32_t value;
  };
  // Both 32-bit bounds load, and one past either bound is refused. "1.5e3" reads only 1 because
  // parsing stops at '.'; no floating-point form is read.
  const Case cases[] = {
      {"2147483647", nullptr, INT32_MAX},
      {"-2147483648", nullptr, INT32_MIN},
      {"+7", nullptr, 7},
      {"-0", nullptr, 0},
      {"007", nullptr, 7},
      {" \r\n\t-12", nullptr, -12},
      {"2147483648", "\"2147483648\"", 0},
      {"-2147483649", "\"-2147483649\"", 0},
      {"4294967296", "\"4294967296\"", 0},
      {"99999999999999999999999999", "\"99999999999999999999999999\"", 0},
      {"-", "\"-\"", 0},
      {"x", "\"x\"", 0},
      {"1.5e3", nullptr, 1},
      {"", "the end of the file", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StoryFile file("F", c.text);
    // Sentinel: a refused number must leave the target untouched, as checked below.
    int32_t number = 99;
    file.readInt(number, "n");
    if (c.found == nullptr) {
      EXPECT_FALSE(file.failed()) << file.error();
      EXPECT_EQ(number, c.value);
    } else {
      EXPECT_EQ(file.error(), std::string("F:1: expected a whole number from -2147483648 to "
                                          "2147483647 for n, found ") +
                                  c.found);
      EXPECT_EQ(number, 99);
    }
  }
}

TEST(StoryFile, DigitsEndAtTheFirstOtherCharacterWhichStaysInPlace) {
  // "12x" gives 12 and leaves "x" for readLine. "3-4" gives 3, then -4, because a sign right after
  // digits starts the next number without whitespace. skipRestOfLine then drops " 5".
  StoryFile file("F", "12x\n3-4 5\nnext\n");
  int32_t a = 0, b = 0, c = 0;
  std::string rest, next;
  file.readInt(a, "a");
  file.readLine(rest, "rest");
  file.readInt(b, "b");
  file.readInt(c, "c");
  file.skipRestOfLine();
  file.readLine(next, "next");
  EXPECT_FALSE(file.failed()) << file.error();
  EXPECT_EQ(a, 12);
  EXPECT_EQ(rest, "x");
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, -4);
  EXPECT_EQ(next, "next");
}

TEST(StoryFile, FailureIsStickyAndTheFirstErrorIsKept) {
  StoryFile file("Display.txt", "ok\nyes\n1 1\nline\n");
  // With a room set, errors add "of room [x][y]" after the value's name.
  file.setRoom(1, 2);
  std::string text = "kept";
  bool flag = false;
  int32_t number = 42;
  file.readLine(text, "description");
  file.readFlag(flag, "hasKey");
  ASSERT_TRUE(file.failed());
  const std::string error =
      "Display.txt:2: expected a flag (0 or 1) for hasKey of room [1][2], found \"yes\"";
  EXPECT_EQ(file.error(), error);
  const std::vector<int> lines = file.valueLines();
  const int line = file.nextLineNumber();

  // Nothing later reads, stores or moves on, and no later failure replaces the first.
  std::string laterText = "unchanged";
  bool laterFlag = false;
  file.readLine(laterText, "lookText");
  file.readFlag(laterFlag, "exitNorth");
  file.readInt(number, "keyNorth");
  file.skipRestOfLine();
  file.readLine(laterText, "commText");
  // Even a refusal made after the failure leaves the first message in place.
  file.refuseExit(9, 0, 0, "exitWest", Room::EXIT_WEST);
  EXPECT_EQ(text, "ok");
  EXPECT_EQ(laterText, "unchanged");
  EXPECT_FALSE(laterFlag);
  EXPECT_EQ(number, 42);
  EXPECT_EQ(file.valueLines(), lines);
  EXPECT_EQ(file.nextLineNumber(), line);
  EXPECT_EQ(file.error(), error);
}

TEST(StoryFile, EndOfTheFileIsNamedAtItsLastLine) {
  struct Case {
    const char* text;
    int linesFirst;  // lines read before the read that finds the end
    bool number;     // whether that read is a number rather than a line
    int line;
  };
  const Case cases[] = {
      {"", 0, false, 1},     {"a\n", 1, false, 1},   {"a", 1, false, 1},
      {"a\nb", 2, false, 2}, {"a\nb\n", 2, true, 2}, {"a\n\n\n", 1, true, 3},
      {"a\n  ", 1, true, 2}, {"a\r\n", 1, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StoryFile file("F", c.text);
    std::string line;
    for (int i = 0; i < c.linesFirst; ++i) file.readLine(line, "line");
    ASSERT_FALSE(file.failed());
    int32_t number = 0;
    if (c.number) {
      file.readInt(number, "n");
    } else {
      file.readLine(line, "text");
    }
    const std::string expected =
        "F:" + std::to_string(c.line) + ": expected " +
        (c.number ? "a whole number from -2147483648 to 2147483647 for n" : "the text") +
        ", found the end of the file";
    EXPECT_EQ(file.error(), expected);
  }
}

TEST(StoryFile, OffendingTokenIsQuotedUpToTheNextWhitespace) {
  struct Case {
    std::string text;
    std::string found;
  };
  // The token runs up to whitespace, and "\r" counts as whitespace. A quote and a backslash are
  // escaped with a backslash, control bytes and 0x7f are written as \xNN, and more than 40
  // characters are cut to 40 followed by "...".
  const Case cases[] = {
      {"true\r\n", "\"true\""},
      {"tr\"ue\\ 1", "\"tr\\\"ue\\\\\""},
      {std::string("\x01z\x7f 0"), "\"\\x01z\\x7f\""},
      {std::string(40, 'z') + " 0", "\"" + std::string(40, 'z') + "\""},
      {std::string(41, 'z'), "\"" + std::string(40, 'z') + "\"..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    StoryFile file("F", c.text);
    bool flag = false;
    file.readFlag(flag, "f");
    EXPECT_EQ(file.error(), "F:1: expected a flag (0 or 1) for f, found " + c.found);
  }
}

// --- readStory -------------------------------------------------------------------------------

// The usual five-line form of `story`, with each record's two lines of numbers (the flags, then
// the integers, without line ends) replaced by `numbers(flags, integers)`, and with each line
// ended by `lineEnd`.
std::string storyFileText(
    const Story& story,
    const std::function<std::string(const std::string&, const std::string&)>& numbers,
    const std::string& lineEnd = "\n") {
  // Order: two introduction lines, then rooms with x outer and y inner, each as description, look
  // text, number block and comm text, then two endings.
  std::ostringstream text;
  text << story.introduction[0] << lineEnd << story.introduction[1] << lineEnd;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const Room& r = story.rooms[x][y];
      std::ostringstream flags, integers;
      // std::ostream writes bool as 0 or 1 by default, which is the flag form readFlag accepts.
      flags << r.searched << ' ' << r.hasAlien << ' ' << r.hasCommStation << ' ' << r.hasMedpac
            << ' ' << r.hasRifle << ' ' << r.hasKey << ' ' << r.exitNorth << ' ' << r.exitSouth
            << ' ' << r.exitEast << ' ' << r.exitWest;
      integers << r.alienHealth << ' ' << r.keyNorth << ' ' << r.keySouth << ' ' << r.keyEast << ' '
               << r.keyWest;
      std::string block = numbers(flags.str(), integers.str());
      std::string ended;
      // Line feeds inside the block become lineEnd, so the CRLF cases reach the numbers too.
      for (char c : block) ended += c == '\n' ? lineEnd : std::string(1, c);
      text << r.description << lineEnd << r.lookText << lineEnd << ended << lineEnd << r.commText
           << lineEnd;
    }
  }
  text << story.endings[0] << lineEnd << story.endings[1] << lineEnd;
  return text.str();
}

// Flags on one line, integers on the next; storyFileText ends the second line.
std::string usualForm(const std::string& flags, const std::string& integers) {
  return flags + "\n" + integers;
}

// Replaces each single space, giving one number per line with '\n' or tab separation with '\t'.
std::string spaced(const std::string& numbers, char separator) {
  std::string out = numbers;
  for (char& c : out) {
    if (c == ' ') c = separator;
  }
  return out;
}

// A story in which every room differs from the others in every value, with exits on the map.
Story variedStory() {
  Story story;
  story.introduction[0] = "Intro 1. ";
  story.introduction[1] = "";
  story.endings[0] = "End 1. ";
  story.endings[1] = "  End 2. ";
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& r = story.rooms[x][y];
      // n numbers the rooms in file order, from 0 to 19 on this map, so every value below differs
      // from room to room.
      const int n = 4 * x + y;
      const std::string name = std::to_string(x) + std::to_string(y);
      r.description = "Room " + name + ". ";
      r.lookText = n % 3 == 0 ? "" : "  Look " + name + ". ";
      r.commText = n % 2 == 0 ? "" : "Comm " + name + ". ";
      r.searched = n % 2 == 1;
      r.hasAlien = n % 3 == 1;
      r.hasCommStation = n % 4 == 2;
      r.hasMedpac = n % 5 == 3;
      r.hasRifle = n == 13;
      r.hasKey = n % 6 == 4;
      // Each exit is set only where a neighbouring room exists, so readStory accepts the story.
      r.exitNorth = y > 0 && n % 2 == 0;
      r.exitSouth = y < MAP_HEIGHT - 1 && n % 3 != 0;
      r.exitEast = x < MAP_WIDTH - 1;
      r.exitWest = x > 0 && n % 5 != 0;
      // The two 32-bit extremes must survive a round trip. The others span signs, for example n =
      // 5 gives -5 and n = 10 gives 10.
      r.alienHealth = n == 0 ? INT32_MIN : n == 19 ? INT32_MAX : 3 * n - 20;
      r.keyNorth = n;
      r.keySouth = -n;
      r.keyEast = 100 + n;
      r.keyWest = n % 4;
    }
  }
  return story;
}

TEST(ReadStory, EveryLayoutOfTheNumbersLoadsTheSameRooms) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&, const std::string&)> numbers;
    const char* lineEnd;
  };
  // readStory takes the fifteen numbers as one whitespace-separated stream over any number of
  // lines.
  const Case cases[] = {
      {"the usual form", usualForm, "\n"},
      {"CRLF", usualForm, "\r\n"},
      {"one number per line",
       [](const std::string& f, const std::string& i) { return spaced(f + " " + i, '\n'); }, "\n"},
      {"one number per line, CRLF",
       [](const std::string& f, const std::string& i) { return spaced(f + " " + i, '\n'); },
       "\r\n"},
      {"all fifteen on one line",
       [](const std::string& f, const std::string& i) { return f + " " + i; }, "\n"},
      {"comments after the fifth integer",
       [](const std::string& f, const std::string& i) { return f + "\n" + i + " 1 0 # 7 x"; },
       "\n"},
      {"blank lines before and between the numbers, tabs between them",
       [](const std::string& f, const std::string& i) {
         return "\n \t\n" + spaced(f, '\t') + "\n\n" + i;
       },
       "\n"},
  };
  const Story written = variedStory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoryFile file("Display.txt", storyFileText(written, c.numbers, c.lineEnd));
    Story loaded;
    EXPECT_TRUE(readStory(file, loaded)) << file.error();
    expectSameStory(loaded, written);
  }
}

TEST(ReadStory, RecordsTheLineOfEveryPart) {
  const Story written = variedStory();
  {
    SCOPED_TRACE("the usual form");
    StoryFile file("Display.txt", storyFileText(written, usualForm));
    Story loaded;
    ASSERT_TRUE(readStory(file, loaded)) << file.error();
    EXPECT_EQ(loaded.introductionLines[0], 1);
    EXPECT_EQ(loaded.introductionLines[1], 2);
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        // Two introduction lines, then five lines per record; for example rooms[1][2] (n = 6)
        // starts at 3 + 30 = 33.
        const int first = 3 + 5 * (4 * x + y);
        const int* lines = loaded.roomLines[x][y].field;
        EXPECT_EQ(lines[Room::DESCRIPTION], first);
        EXPECT_EQ(lines[Room::LOOK_TEXT], first + 1);
        for (int f = Room::SEARCHED; f <= Room::EXIT_WEST; ++f) EXPECT_EQ(lines[f], first + 2);
        for (int f = Room::ALIEN_HEALTH; f <= Room::KEY_WEST; ++f) EXPECT_EQ(lines[f], first + 3);
        EXPECT_EQ(lines[Room::COMM_TEXT], first + 4);
      }
    }
    // 3 + 5 * 20 = 103, the line after the last record.
    EXPECT_EQ(loaded.endingLines[0], 103);
    EXPECT_EQ(loaded.endingLines[1], 104);
  }
  {
    SCOPED_TRACE("one number per line: each record takes 18 lines");
    StoryFile file("Display.txt",
                   storyFileText(written, [](const std::string& f, const std::string& i) {
                     return spaced(f + " " + i, '\n');
                   }));
    Story loaded;
    ASSERT_TRUE(readStory(file, loaded)) << file.error();
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        // Description, look, ten flags, five integers and comm give 18 lines. Field index f equals
        // the line offset, so the field order follows the file order.
        const int first = 3 + 18 * (4 * x + y);
        for (int f = 0; f < Room::FIELD_COUNT; ++f) {
          EXPECT_EQ(loaded.roomLines[x][y].field[f], first + f);
        }
      }
    }
    // 3 + 18 * 20 = 363 for the first ending.
    EXPECT_EQ(loaded.endingLines[0], 3 + 18 * 20);
    EXPECT_EQ(loaded.endingLines[1], 4 + 18 * 20);
  }
}

TEST(ReadStory, ExitOffTheMapIsRefusedAtTheLineOfItsFlag) {
  struct Case {
    const char* name;
    std::function<void(Story&)> breakIt;
    bool onePerLine;
    const char* error;
  };
  // Of three bad exits, the first in room order is named: rooms[0][0] comes before rooms[4][3],
  // and exitNorth comes before exitWest. Its flag line is 5. With one flag per line, exitWest is
  // flag 10 of rooms[0][0] at 3 + 2 + 9 = 14. rooms[4][3] (n = 19) starts at 98, so its flags are
  // on 100.
  const Case cases[] = {
      {"the first in room order is named",
       [](Story& s) {
         s.rooms[4][3].exitSouth = true;
         s.rooms[0][0].exitWest = true;
         s.rooms[0][0].exitNorth = true;
       },
       false, "Display.txt:5: exitNorth of room [0][0] leads off the map"},
      {"a flag on a line of its own", [](Story& s) { s.rooms[0][0].exitWest = true; }, true,
       "Display.txt:14: exitWest of room [0][0] leads off the map"},
      {"the south-east corner", [](Story& s) { s.rooms[4][3].exitEast = true; }, false,
       "Display.txt:100: exitEast of room [4][3] leads off the map"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Story written = variedStory();
    c.breakIt(written);
    const auto onePerLine = [](const std::string& f, const std::string& i) {
      return spaced(f + " " + i, '\n');
    };
    StoryFile file("Display.txt", c.onePerLine ? storyFileText(written, onePerLine)
                                               : storyFileText(written, usualForm));
    Story loaded;
    EXPECT_FALSE(readStory(file, loaded));
    EXPECT_EQ(file.error(), c.error);
  }
}

// A refusal is data first: the line, the value expected there, the room and field of its record
// and what stood there; the message is made from it.
TEST(ReadStory, ARefusalSaysAsDataWhatWasExpectedWhereAndWhatWasFound) {
  struct Case {
    const char* name;
    std::string text;
    LoadError expected;
  };
  const std::string shipped = storyFileText(variedStory(), usualForm);
  // Line 5 holds rooms[0][0]'s flags, line 6 its numbers; the last line is ending line 2.
  const auto withLine = [&shipped](int number, const std::string& line) {
    std::string text;
    std::istringstream in(shipped);
    std::string current;
    for (int n = 1; std::getline(in, current); ++n) text += (n == number ? line : current) + "\n";
    return text;
  };
  // "maybe" stands as the third flag, which is hasCommStation.
  LoadError flag;
  flag.failure = LoadFailure::INVALID;
  flag.file = "Display.txt";
  flag.line = 5;
  flag.expected = ValueKind::FLAG;
  flag.what = "hasCommStation";
  flag.roomX = 0;
  flag.roomY = 0;
  flag.field = Room::HAS_COMM_STATION;
  flag.found = "maybe";
  LoadError number = flag;
  number.line = 6;
  number.expected = ValueKind::NUMBER;
  number.what = "keyNorth";
  number.field = Room::KEY_NORTH;
  // The 50-character word is stored cut to FOUND_LIMIT characters, with foundCut set.
  number.found = std::string(LoadError::FOUND_LIMIT, 'x');
  number.foundCut = true;
  // No room is involved, so the room fields keep their defaults; atEnd stands in for a found
  // token.
  LoadError ending;
  ending.failure = LoadFailure::INVALID;
  ending.file = "Display.txt";
  ending.line = 103;
  ending.expected = ValueKind::TEXT;
  ending.what = "ending line 2";
  ending.atEnd = true;
  const Case cases[] = {
      {"a word for a flag", withLine(5, "0 0 maybe 0 0 0 0 0 0 0"), flag},
      {"a long word for a number", withLine(6, "0 " + std::string(50, 'x')), number},
      {"the last line missing", shipped.substr(0, shipped.rfind('\n', shipped.size() - 2) + 1),
       ending},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Story loaded;
    LoadError error;
    // parseStory works on a name and text rather than a file, and fills a LoadError instead of a
    // message.
    ASSERT_FALSE(parseStory("Display.txt", c.text, loaded, error));
    EXPECT_EQ(error.failure, c.expected.failure);
    EXPECT_EQ(error.line, c.expected.line);
    EXPECT_EQ(error.expected, c.expected.expected);
    EXPECT_EQ(error.what, c.expected.what);
    EXPECT_EQ(error.roomX, c.expected.roomX);
    EXPECT_EQ(error.roomY, c.expected.roomY);
    EXPECT_EQ(error.field, c.expected.field);
    EXPECT_EQ(error.atEnd, c.expected.atEnd);
    EXPECT_EQ(error.found, c.expected.found);
    EXPECT_EQ(error.foundCut, c.expected.foundCut);
    // The message must follow from the data alone, so the expected record's own message() is the
    // reference.
    EXPECT_EQ(error.message(), c.expected.message());
  }
}

TEST(ReadStory, RecordCutShortKeepsWhatWasReadAndLeavesTheRestAtFalseAndZero) {
  // rooms[0][1] fails at its hasRifle flag: its texts and first four flags are stored; its
  // other values, and every later room, keep the values of a new Room.
  const Story written = variedStory();
  std::string text = storyFileText(written, usualForm);
  const std::string flagsOf01 = "\n1 1 0 0 0 0 0 1 1 0\n";  // rooms[0][1], n = 1
  const size_t at = text.find(flagsOf01);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, flagsOf01.size(), "\n1 1 0 0 yes 0 0 1 1 0\n");
  StoryFile file("Display.txt", text);
  Story loaded;
  EXPECT_FALSE(readStory(file, loaded));
  EXPECT_EQ(file.error(),
            "Display.txt:10: expected a flag (0 or 1) for hasRifle of room [0][1], found \"yes\"");
  const Room& cut = loaded.rooms[0][1];
  EXPECT_EQ(cut.description, "Room 01. ");
  EXPECT_EQ(cut.lookText, "  Look 01. ");
  EXPECT_TRUE(cut.searched);
  EXPECT_TRUE(cut.hasAlien);
  // Written as true, but it comes after the refused flag, so it keeps the new Room's false.
  EXPECT_FALSE(cut.exitSouth);
  EXPECT_FALSE(cut.exitEast);
  EXPECT_EQ(cut.alienHealth, 0);
  EXPECT_EQ(cut.keySouth, 0);
  // "Comm 01. " was written, but the comm text is never reached.
  EXPECT_EQ(cut.commText, "");
  const Room& later = loaded.rooms[3][2];
  EXPECT_EQ(later.description, "");
  EXPECT_FALSE(later.exitEast);
  EXPECT_EQ(later.keyEast, 0);
  EXPECT_EQ(loaded.endings[0], "");
}

// --- loadStory -------------------------------------------------------------------------------

// A new empty directory that is removed with its contents at the end of the test.
class ScratchDirectory {
 public:
  // mkdtemp fills the XXXXXX in the string's own buffer. On failure the test is only marked
  // failed, and the unfilled template is kept as the path.
  ScratchDirectory() {
    std::string name = (std::filesystem::temp_directory_path() / "derelict-story-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = name;
  }
  // remove_all also deletes any files the test wrote inside.
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  std::filesystem::path path(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

TEST(LoadStory, FileThatCannotBeOpenedOrReadOrIsTooLargeIsRefused) {
  ScratchDirectory dir;
  // A folder opens but cannot be read, which gives the separate CANNOT_READ failure.
  std::filesystem::create_directory(dir.path("folder"));
  {
    std::ofstream large(dir.path("large"), std::ios::binary);
    // One byte over the limit, so the size check alone refuses it.
    large << std::string(STORY_SIZE_LIMIT + 1, '\n');
  }
  struct Case {
    const char* file;
    LoadFailure failure;
    const char* error;
  };
  const Case cases[] = {
      {"missing", LoadFailure::CANNOT_OPEN,
       "Display.txt: cannot open the story file: No such file or directory"},
      {"folder", LoadFailure::CANNOT_READ,
       "Display.txt: cannot read the story file: Is a directory"},
      {"large", LoadFailure::TOO_LARGE,
       "Display.txt: the story file is larger than 16 MiB; a story is a few KiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Story story;
    LoadError error;
    // The file's real path and the name used in messages differ; only the second appears in the
    // error.
    EXPECT_FALSE(loadStory(dir.path(c.file).string(), "Display.txt", story, error));
    EXPECT_EQ(error.failure, c.failure);
    EXPECT_EQ(error.message(), c.error);
  }
}

TEST(ParseStory, ATextLargerThanTheLimitIsRefusedAsTheFileWouldBe) {
  Story story;
  LoadError error;
  // The same size limit applies to text given directly, with the same message.
  EXPECT_FALSE(parseStory("my story.txt", std::string(STORY_SIZE_LIMIT + 1, '\n'), story, error));
  EXPECT_EQ(error.failure, LoadFailure::TOO_LARGE);
  EXPECT_EQ(error.message(),
            "my story.txt: the story file is larger than 16 MiB; a story is a few KiB");
}

TEST(LoadStory, ValidFileLoadsWhole) {
  ScratchDirectory dir;
  const Story written = variedStory();
  {
    std::ofstream file(dir.path("Display.txt"), std::ios::binary);
    // Binary mode keeps the "\r\n" line ends as written, so the loader sees CRLF.
    file << storyFileText(written, usualForm, "\r\n");
  }
  Story loaded;
  LoadError error;
  EXPECT_TRUE(loadStory(dir.path("Display.txt").string(), "Display.txt", loaded, error));
  // On success the error stays at NONE and gives an empty message.
  EXPECT_EQ(error.failure, LoadFailure::NONE);
  EXPECT_EQ(error.message(), "");
  expectSameStory(loaded, written);
}

}  // namespace

}  // namespace derelict

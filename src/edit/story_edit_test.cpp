#include "edit/story_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/story_text.h"
#include "world/story.h"

namespace derelict {

namespace {

// A story written by hand: CRLF line ends, a comment after the fifth number of every record, the
// flags of room [0][0] spread over two lines and an exit east from the start room with key 2.
std::string handWritten() {
  Story story = blankStory();
  openAllPassages(story);
  story.introduction[0] = "Wake up. ";
  story.rooms[2][3].keyEast = 2;
  story.rooms[1][2].description = "A long hall. ";
  std::string text = storyText(story);
  std::string out;
  int line = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    std::string piece = text.substr(at, end - at);
    ++line;
    // A comment follows the numbers of each record.
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        if (line == fieldLine(x, y, Room::KEY_WEST)) piece += "   # strength, keys";
      }
    }
    // room [0][0]'s flags on two lines
    if (line == fieldLine(0, 0, Room::SEARCHED)) piece = "0 0 0 0\r\n  0 0  0 1 1 0";
    out += piece + "\r\n";
    at = end + 1;
  }
  return out;
}

// The value `what` of rooms[x][y] (or outside the records, for x -1) in `values`.
size_t indexOf(const std::vector<ReadValue>& values, int x, int y, const std::string& what) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (values[i].roomX == x && values[i].roomY == y && values[i].what == what) return i;
  }
  ADD_FAILURE() << "no " << what;
  return 0;
}

TEST(StoryValues, EveryValueStandsAtItsPlaceInTheFile) {
  const std::string text = handWritten();
  const StoryValues read = storyValues("F", text);
  ASSERT_EQ(read.error.failure, LoadFailure::NONE) << read.error.message();
  ASSERT_EQ(read.values.size(), 2u + 20u * Room::FIELD_COUNT + 2u);
  Story story;
  LoadError error;
  ASSERT_TRUE(parseStory("F", text, story, error));
  for (const ReadValue& v : read.values) {
    SCOPED_TRACE(v.what);
    const std::string token = text.substr(v.start, v.end - v.start);
    if (v.roomX < 0) {
      const bool ending = v.what.starts_with("ending");
      const int i = v.what.back() - '1';
      EXPECT_EQ(token, ending ? story.endings[i] : story.introduction[i]);
      EXPECT_EQ(v.line, ending ? story.endingLines[i] : story.introductionLines[i]);
      continue;
    }
    const Room& room = story.rooms[v.roomX][v.roomY];
    const FieldInfo& field = FIELDS[v.field];
    EXPECT_EQ(v.what, field.name);
    EXPECT_EQ(v.kind, field.kind);
    EXPECT_EQ(v.line, story.roomLines[v.roomX][v.roomY].field[v.field]);
    const std::string expected = field.kind == ValueKind::TEXT ? room.*field.text
                                 : field.kind == ValueKind::FLAG
                                     ? (room.*field.flag ? "1" : "0")
                                     : std::to_string(room.*field.number);
    EXPECT_EQ(token, expected);
  }
  // A text's place leaves out its line end, CR included.
  const ReadValue& intro = read.values[0];
  EXPECT_EQ(text.substr(intro.start, intro.end - intro.start + 2), "Wake up. \r\n");
}

TEST(StoryValues, ARefusedFileGivesTheValuesBeforeItsFailureAndTheFailure) {
  std::string text = storyText(blankStory());
  text.replace(text.find("0 0 0 0 0 0 0 0 0 0"), 1, "x");  // room [0][0]'s searched
  const StoryValues read = storyValues("F", text);
  EXPECT_EQ(read.error.failure, LoadFailure::INVALID);
  EXPECT_EQ(read.error.line, 5);
  EXPECT_EQ(read.error.roomX, 0);
  EXPECT_EQ(read.error.field, Room::SEARCHED);
  EXPECT_EQ(read.error.found, "x");
  ASSERT_EQ(read.values.size(), 4u);  // two introduction lines, a description and a look text
  EXPECT_EQ(read.values[3].what, "lookText");
}

TEST(ReplaceValue, ChangesOnlyTheValuesOwnBytes) {
  const std::string text = handWritten();
  const std::vector<ReadValue> values = storyValues("F", text).values;
  struct Case {
    int x, y;
    const char* what;
    const char* value;
  };
  const Case cases[] = {
      {-1, -1, "introduction line 1", "Wake up, at last. "},
      {1, 2, "description", ""},
      {0, 0, "exitEast", "0"},  // on the second line of room [0][0]'s flags
      {2, 3, "keyEast", "-17"},
      {2, 3, "alienHealth", "2147483647"},
      {2, 3, "keyWest", "-2147483648"},  // the longest number, 11 bytes
      {4, 3, "commText", "The last words. "},
      {-1, -1, "ending line 2", "Fin. "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t index = indexOf(values, c.x, c.y, c.what);
    const ReadValue& v = values[index];
    const EditResult edited = replaceValue(text, index, c.value);
    ASSERT_TRUE(edited.done) << edited.why;
    EXPECT_EQ(edited.text, text.substr(0, v.start) + c.value + text.substr(v.end));
    const std::vector<ReadValue> after = storyValues("F", edited.text).values;
    ASSERT_EQ(after.size(), values.size());
    EXPECT_EQ(edited.text.substr(after[index].start, after[index].end - after[index].start),
              c.value);
  }
}

TEST(ReplaceValue, RefusesAValueOfTheWrongKind) {
  const std::string text = handWritten();
  const std::vector<ReadValue> values = storyValues("F", text).values;
  struct Case {
    const char* what;
    const char* value;
    const char* why;
  };
  const Case cases[] = {
      {"description", "Two\nlines. ", "description must be a text of one line"},
      {"description", "Carriage\r", "description must be a text of one line"},
      {"hasKey", "2", "hasKey must be a flag (0 or 1)"},
      {"hasKey", "", "hasKey must be a flag (0 or 1)"},
      {"keyNorth", "2147483648", "keyNorth must be a whole number from -2147483648 to 2147483647"},
      {"keyNorth", "1 2", "keyNorth must be a whole number from -2147483648 to 2147483647"},
      {"keyNorth", "-", "keyNorth must be a whole number from -2147483648 to 2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const EditResult edited = replaceValue(text, indexOf(values, 3, 1, c.what), c.value);
    EXPECT_FALSE(edited.done);
    EXPECT_EQ(edited.why, c.why);
    EXPECT_EQ(edited.text, "");
  }
  EXPECT_FALSE(replaceValue(text, values.size(), "x").done);
}

TEST(ReplaceValue, ANumberNeverRunsIntoTheOneBeforeIt) {
  // "4-1": the alien's strength 4, then keyNorth -1 with no space between them.
  std::string text = storyText(blankStory());
  const size_t numbers = text.find("\n0 0 0 0 0\n") + 1;
  text.replace(numbers, 3, "4-1");
  const std::vector<ReadValue> values = storyValues("F", text).values;
  const size_t keyNorth = indexOf(values, 0, 0, "keyNorth");
  const EditResult edited = replaceValue(text, keyNorth, "3");
  ASSERT_TRUE(edited.done);
  EXPECT_EQ(edited.text.substr(numbers, 10), "4 3 0 0 0\n");
  Story story;
  LoadError error;
  ASSERT_TRUE(parseStory("F", edited.text, story, error));
  EXPECT_EQ(story.rooms[0][0].alienHealth, 4);
  EXPECT_EQ(story.rooms[0][0].keyNorth, 3);
  // A new number with its sign stands apart already.
  const EditResult negative = replaceValue(text, keyNorth, "-7");
  ASSERT_TRUE(negative.done);
  EXPECT_EQ(negative.text.substr(numbers, 9), "4-7 0 0 0");
}

TEST(SetExit, TogglesOneDirectionWithItsKeyLevelOnly) {
  const std::string text = handWritten();
  Story before;
  LoadError error;
  ASSERT_TRUE(parseStory("F", text, before, error));

  // Removed: the key level stays; the way back stays too.
  EditResult edited = setExit(text, 2, 3, Direction::EAST, false, 0);
  ASSERT_TRUE(edited.done) << edited.why;
  Story after;
  ASSERT_TRUE(parseStory("F", edited.text, after, error));
  Story expected = before;
  expected.rooms[2][3].exitEast = false;
  EXPECT_EQ(after, expected);
  EXPECT_EQ(edited.text.size(), text.size());

  // Added again with key level 3: a one-way passage back west is untouched.
  edited = setExit(edited.text, 2, 3, Direction::EAST, true, 3);
  ASSERT_TRUE(edited.done) << edited.why;
  ASSERT_TRUE(parseStory("F", edited.text, after, error));
  expected.rooms[2][3].exitEast = true;
  expected.rooms[2][3].keyEast = 3;
  EXPECT_EQ(after, expected);
  // Only the flag's and the key's bytes changed; the comments are all there.
  EXPECT_EQ(edited.text.size(), text.size());
  size_t differ = 0;
  for (size_t i = 0; i < text.size(); ++i) differ += text[i] != edited.text[i];
  EXPECT_EQ(differ, 1u);  // the key level, 2 then 3

  EXPECT_EQ(setExit(text, 4, 0, Direction::NORTH, true, 0).why, "that exit would lead off the map");
  // Taking away an exit that would lead off the map is no harm: the file stays as it is.
  edited = setExit(text, 4, 0, Direction::NORTH, false, 0);
  EXPECT_TRUE(edited.done) << edited.why;
  EXPECT_EQ(edited.text, text);
  EXPECT_EQ(setExit("one line\n", 2, 3, Direction::EAST, true, 0).why,
            "the game refuses the file as it stands");
}

TEST(WrappedText, IsWhatTheGamePrintsAt79Columns) {
  EXPECT_EQ(wrappedText(""), "");
  EXPECT_EQ(wrappedText("Short. "), "Short.\n\n");
  const std::string word9 = "abcdefgh ";  // 9 columns a word: 8 words fill 72, the 9th breaks
  std::string text;
  for (int i = 0; i < 10; ++i) text += word9;
  EXPECT_EQ(wrappedText(text),
            "abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh abcdefgh\n\n"
            "abcdefgh abcdefgh\n\n");
}

}  // namespace

}  // namespace derelict

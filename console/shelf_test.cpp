/*
 * Tests the shelf reader against a shared JSON table of accepted and refused shelf texts, and
 * checks findStory, shelfListing and isStoryName on values written in the test. The table's "read"
 * cases must parse to the listed stories in order, and its "refused" cases must fail with the
 * exact "LINE: message" error.
 */
#include "console/shelf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/json_reader.h"
#include "support/run_program.h"

namespace derelict {

namespace {

// The table of shelf texts that the page's reader (web/js/shelf.test.mjs) is held to as well.
Json grammarCases() {
  const std::string text = readFile(testDataPath("shelf/grammar.json"));
  return JsonReader(text).document();
}

TEST(Shelf, ReadsEveryBlockInOrderWhateverTheOrderOfItsFields) {
  const Json cases = grammarCases();
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(cases["read"].items.empty());
  for (const Json& c : cases["read"].items) {
    SCOPED_TRACE(c["what"].text);
    std::vector<ShelfStory> shelf;
    std::string error;
    ASSERT_TRUE(parseShelf(c["text"].text, shelf, error)) << error;
    const std::vector<Json>& expected = c["stories"].items;
    ASSERT_EQ(shelf.size(), expected.size());
    for (size_t i = 0; i < shelf.size(); ++i) {
      EXPECT_EQ(shelf[i].name, expected[i]["name"].text);
      EXPECT_EQ(shelf[i].file, expected[i]["file"].text);
      EXPECT_EQ(shelf[i].title, expected[i]["title"].text);
      EXPECT_EQ(shelf[i].blurb, expected[i]["blurb"].text);
    }
  }
}

TEST(Shelf, RefusesAFaultyShelfNamingTheLineOfItsFirstFault) {
  const Json cases = grammarCases();
  ASSERT_FALSE(cases["refused"].items.empty());
  for (const Json& c : cases["refused"].items) {
    SCOPED_TRACE(c["text"].text);
    std::vector<ShelfStory> shelf;
    std::string error;
    // Only the first fault is reported, so the whole error string, line number included, must
    // match.
    EXPECT_FALSE(parseShelf(c["text"].text, shelf, error));
    EXPECT_EQ(error, c["error"].text);
  }
}

TEST(Shelf, FindsAStoryByNameAndListsTheTitlesInOneColumn) {
  const std::vector<ShelfStory> shelf = {
      {"first", "Display.txt", "The First", "One line: with a colon."},
      {"2nd-one", "second story.txt", "Second", "Fields in any order."}};
  EXPECT_EQ(findStory(shelf, "2nd-one"), &shelf[1]);
  EXPECT_EQ(findStory(shelf, "first"), &shelf[0]);
  EXPECT_EQ(findStory(shelf, "second"), nullptr);
  // The longest name, "2nd-one", has seven characters, so each name is padded to nine: seven plus
  // the two spaces before the title.
  EXPECT_EQ(shelfListing(shelf),
            "first    The First: One line: with a colon.\n"
            "2nd-one  Second: Fields in any order.\n");
}

TEST(Shelf, AnArgumentWithoutASlashOrADotIsAStoryName) {
  // A capital letter or a leading hyphen still counts, for isStoryName looks only for emptiness,
  // '/' and '.', not for the shelf's name characters.
  for (const char* name : {"derelict", "quarantine", "2nd-one", "Display", "-story"}) {
    EXPECT_TRUE(isStoryName(name)) << name;
  }
  for (const char* path : {"", "Display.txt", "./derelict", "/tmp/story", "stories/derelict"}) {
    EXPECT_FALSE(isStoryName(path)) << path;
  }
}

}  // namespace

}  // namespace derelict

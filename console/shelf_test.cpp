#include "console/shelf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace derelict {

namespace {

const char* const TWO_STORIES =
    "# a comment\n"
    "name: first\n"
    "file: Display.txt\n"
    "title: The First\n"
    "blurb: One line: with a colon.\n"
    "\n"
    "\n"
    "blurb: Fields in any order.\r\n"
    "title: Second\r\n"
    "# a comment inside a block\n"
    "file: second story.txt\r\n"
    "name: 2nd-one\r\n";

TEST(Shelf, ReadsEveryBlockInOrderWhateverTheOrderOfItsFields) {
  std::vector<ShelfStory> shelf;
  std::string error;
  ASSERT_TRUE(parseShelf(TWO_STORIES, shelf, error)) << error;
  ASSERT_EQ(shelf.size(), 2u);
  EXPECT_EQ(shelf[0].name, "first");
  EXPECT_EQ(shelf[0].file, "Display.txt");
  EXPECT_EQ(shelf[0].title, "The First");
  EXPECT_EQ(shelf[0].blurb, "One line: with a colon.");
  EXPECT_EQ(shelf[1].name, "2nd-one");
  EXPECT_EQ(shelf[1].file, "second story.txt");
  EXPECT_EQ(shelf[1].title, "Second");
  EXPECT_EQ(shelf[1].blurb, "Fields in any order.");
  EXPECT_EQ(findStory(shelf, "2nd-one"), &shelf[1]);
  EXPECT_EQ(findStory(shelf, "second"), nullptr);
  EXPECT_EQ(shelfListing(shelf),
            "first    The First: One line: with a colon.\n"
            "2nd-one  Second: Fields in any order.\n");
}

TEST(Shelf, RefusesAFaultyShelfNamingTheLine) {
  const std::string story = "name: a\nfile: a.txt\ntitle: A\nblurb: B\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "1: the shelf holds no story"},
      {"# only a comment\n", "1: the shelf holds no story"},
      {"name: a\nfile: a.txt\ntitle: A\n\n", "1: the story has no blurb line"},
      {"\nfile: a.txt\ntitle: A\nblurb: B\n", "2: the story has no name line"},
      {story + "\n" + story, "6: a story named 'a' is on the shelf already"},
      {"name: a\nname: b\n", "2: a second name line for the story"},
      {"name: a\nauthor: me\n",
       "2: expected name, file, title or blurb, a colon and a space, "
       "found \"author: me\""},
      {"name:a\n",
       "1: expected name, file, title or blurb, a colon and a space, found "
       "\"name:a\""},
      {"name: a\ntitle: \n", "2: the title is empty"},
      {"name: Big\n", "1: a name holds only lowercase letters, digits and hyphens, found 'Big'"},
      {"name: a.txt\n",
       "1: a name holds only lowercase letters, digits and hyphens, found 'a.txt'"},
      {"name: a\nfile: ../a.txt\n",
       "2: a story's file is a name in the shelf's folder, found '../a.txt'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ShelfStory> shelf;
    std::string error;
    EXPECT_FALSE(parseShelf(c.text, shelf, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(Shelf, AnArgumentWithoutASlashOrADotIsAStoryName) {
  for (const char* name : {"derelict", "quarantine", "2nd-one", "Display", "-story"}) {
    EXPECT_TRUE(isStoryName(name)) << name;
  }
  for (const char* path : {"", "Display.txt", "./derelict", "/tmp/story", "stories/derelict"}) {
    EXPECT_FALSE(isStoryName(path)) << path;
  }
}

}  // namespace

}  // namespace derelict

/*
 * Loads every story named on data/shelf.txt, together with its walkthrough and death inputs,
 * failing the calling test on any refused file.
 */
#include "support/shelf_stories.h"

#include <gtest/gtest.h>

#include "support/run_program.h"

namespace derelict {

std::string shelfPath() { return testDataPath("../data/shelf.txt"); }

std::vector<ShelvedStory> shelvedStories() {
  std::vector<ShelfStory> shelf;
  std::string error;
  // If parsing fails, the loop still runs over whatever entries shelf holds.
  EXPECT_TRUE(parseShelf(readFile(shelfPath()), shelf, error)) << "shelf.txt:" << error;
  std::vector<ShelvedStory> stories;
  for (const ShelfStory& entry : shelf) {
    // story starts empty and is filled by parseStory below. The two inputs are found under
    // tests/shelf/ by the entry's name.
    ShelvedStory s{entry, readFile(testDataPath("../data/" + entry.file)), Story{},
                   readFile(testDataPath("shelf/" + entry.name + ".in")),
                   readFile(testDataPath("shelf/" + entry.name + "_death.in"))};
    LoadError loadError;
    EXPECT_TRUE(parseStory(entry.file, s.text, s.story, loadError)) << loadError.message();
    stories.push_back(std::move(s));
  }
  // An empty shelf also fails the test.
  EXPECT_FALSE(stories.empty());
  return stories;
}

}  // namespace derelict

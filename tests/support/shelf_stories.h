#ifndef DERELICT_TESTS_SUPPORT_SHELF_STORIES_H_
#define DERELICT_TESTS_SUPPORT_SHELF_STORIES_H_

#include <string>
#include <vector>

#include "console/shelf.h"
#include "world/story.h"

namespace derelict {

// A story on the shelf of data/, with what the tests keep for it under tests/shelf/.
struct ShelvedStory {
  ShelfStory entry;
  std::string text;         // the story file
  Story story;              // the story as the game loads it
  std::string walkthrough;  // NAME.in: storycheck's shortest win, without look or shoot at its end
  std::string death;        // NAME_death.in: a careless game that ends in death
};

// Every story on data/shelf.txt, in its order. Fails the calling test when the shelf, a story or
// an input cannot be read or is refused.
std::vector<ShelvedStory> shelvedStories();

// The path of the shelf file in the source tree.
std::string shelfPath();

}  // namespace derelict

#endif  // DERELICT_TESTS_SUPPORT_SHELF_STORIES_H_

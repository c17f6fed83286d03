#ifndef DERELICT_TESTS_SUPPORT_STORY_TEXT_H_
#define DERELICT_TESTS_SUPPORT_STORY_TEXT_H_

#include <string>

#include "world/story.h"

namespace derelict {

// Writes `story` as a story file in the usual five-line form: two introduction lines, the
// records in file order (recordText), two ending lines, each line ended by a line feed.
std::string storyText(const Story& story);

// One room's record as storyText writes it, the values in the order of FIELDS: each text on a
// line of its own, the flags on one line and the numbers on the next, each line ended by a line
// feed.
std::string recordText(const Room& room);

// The line (from 1) on which storyText writes `field` of rooms[x][y], and ending line `ending`
// (0 or 1), as the game's own reader finds them.
int fieldLine(int x, int y, Room::Field field);
int endingLine(int ending);

// A story for tests: empty texts, no items, no aliens, every exit closed and key value 0.
// Tests set what they need on top of it.
Story blankStory();

// Opens every passage between neighbouring rooms, both ways, with key value 0.
void openAllPassages(Story& story);

}  // namespace derelict

#endif  // DERELICT_TESTS_SUPPORT_STORY_TEXT_H_

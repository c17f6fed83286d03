#ifndef DERELICT_TESTS_SUPPORT_SAME_STORY_H_
#define DERELICT_TESTS_SUPPORT_SAME_STORY_H_

#include "world/story.h"

namespace derelict {

// Fails the calling test unless `actual` and `expected` hold the same texts and rooms; the lines
// they stood on in their files are not compared. Names the first room that differs and shows
// both of its records.
void expectSameStory(const Story& actual, const Story& expected);

}  // namespace derelict

#endif  // DERELICT_TESTS_SUPPORT_SAME_STORY_H_

/*
 * Compares two stories while ignoring the lines their values stood on in their files. It reports
 * details only when the blanked copies differ.
 */
#include "support/same_story.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "support/story_text.h"

namespace derelict {

namespace {

// `story` as if it had been built in code: every line number 0.
Story withoutLines(Story story) {
  // withoutLines takes its story by value, so zeroing here leaves the caller's stories untouched.
  std::fill(std::begin(story.introductionLines), std::end(story.introductionLines), 0);
  std::fill(std::begin(story.endingLines), std::end(story.endingLines), 0);
  for (auto& column : story.roomLines)
    std::fill(std::begin(column), std::end(column), RecordLines{});
  return story;
}

}  // namespace

void expectSameStory(const Story& actual, const Story& expected) {
  // Whole-story equality is checked first, so the part-by-part checks below run only on a
  // mismatch.
  if (withoutLines(actual) == withoutLines(expected)) return;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(actual.introduction[i], expected.introduction[i]);
    EXPECT_EQ(actual.endings[i], expected.endings[i]);
  }
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      // Walks x outward and y inward, and stops at the first differing room, printing both of its
      // records with recordText.
      if (actual.rooms[x][y] == expected.rooms[x][y]) continue;
      ADD_FAILURE() << "room [" << x << "][" << y << "] differs: its record reads\n"
                    << recordText(actual.rooms[x][y]) << "where it should read\n"
                    << recordText(expected.rooms[x][y]);
      return;
    }
  }
}

}  // namespace derelict

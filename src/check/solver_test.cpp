#include "check/solver.h"

#include <gtest/gtest.h>

#include "support/story_text.h"

namespace derelict {

namespace {

// The final room behind one door, room [3][1], held by an alien of strength 20: the pistol
// cannot beat it with the start's health; the rifle of the start room can.
Story alienAtTheDoor() {
  Story story = blankStory();
  openAllPassages(story);
  story.rooms[4][0].exitSouth = story.rooms[4][2].exitNorth = false;
  story.rooms[4][1].exitNorth = story.rooms[4][1].exitSouth = false;
  story.rooms[3][1].hasAlien = true;
  story.rooms[3][1].alienHealth = 20;
  return story;
}

TEST(RelaxedReach, CountsTheRifleWhereverOneLies) {
  Story story = alienAtTheDoor();
  bool reached[MAP_WIDTH][MAP_HEIGHT];
  relaxedReach(story, reached);
  EXPECT_TRUE(reached[3][1]);
  EXPECT_FALSE(reached[FINAL_X][FINAL_Y]);

  story.rooms[START_X][START_Y].hasRifle = true;
  relaxedReach(story, reached);
  EXPECT_TRUE(reached[FINAL_X][FINAL_Y]);
}

TEST(RelaxedReach, CountsEveryMedpacAndKeyOfTheRoomsReached) {
  Story story = alienAtTheDoor();
  for (int y = 0; y < MAP_HEIGHT; ++y) story.rooms[0][y].hasMedpac = true;
  bool reached[MAP_WIDTH][MAP_HEIGHT];
  relaxedReach(story, reached);
  EXPECT_TRUE(reached[FINAL_X][FINAL_Y]);

  Story locked = blankStory();
  openAllPassages(locked);
  locked.rooms[START_X][START_Y].keyNorth = 2;
  locked.rooms[START_X][START_Y].keyEast = locked.rooms[START_X][START_Y].keyWest = 2;
  relaxedReach(locked, reached);
  EXPECT_FALSE(reached[2][2]);
  locked.rooms[START_X][START_Y].hasKey = true;
  relaxedReach(locked, reached);
  EXPECT_TRUE(reached[2][2]);
  relaxedReach(locked, reached, START_KEY_LEVEL);  // keys held, but the level capped
  EXPECT_FALSE(reached[2][2]);
}

// Opens the passage from rooms[x][y] towards `direction` both ways, needing key level `key` from
// rooms[x][y].
void link(Story& story, int x, int y, Direction direction, int32_t key = 0) {
  const DirectionInfo& way = directionInfo(direction);
  setExit(story.rooms[x][y], direction, true);
  setKey(story.rooms[x][y], direction, key);
  setExit(story.rooms[x + way.dx][y + way.dy], way.opposite, true);
}

// The shortest walkthrough goes the long way round a door no key opens, which the estimate takes
// for the shorter way, past a medpac that a walkthrough need not take.
TEST(SearchStory, FindsTheShortestWayRoundALockedDoor) {
  Story story = blankStory();
  story.rooms[START_X][START_Y].hasMedpac = true;
  link(story, START_X, START_Y, Direction::NORTH, 2);  // no key opens it
  link(story, 2, 2, Direction::NORTH);
  link(story, 2, 1, Direction::EAST);
  link(story, 3, 1, Direction::EAST);
  link(story, START_X, START_Y, Direction::WEST);
  link(story, 1, 3, Direction::WEST);
  for (int y = 3; y > 0; --y) link(story, 0, y, Direction::NORTH);
  for (int x = 0; x < 4; ++x) link(story, x, 0, Direction::EAST);
  link(story, 4, 0, Direction::SOUTH);
  const SearchResult search = searchStory(story);
  ASSERT_TRUE(search.finalRoomReached);
  EXPECT_EQ(search.walkthrough.size(), 10u);
  EXPECT_EQ(search.walkthrough.size(), searchStoryPlain(story).walkthrough.size());
}

}  // namespace

}  // namespace derelict

#include "check/solver.h"

#include <gtest/gtest.h>

#include "support/hard_stories.h"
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

TEST(RelaxedReach, CountsTheRifleWhereTheKeysToItsLevelLie) {
  Story story = alienAtTheDoor();
  bool reached[MAP_WIDTH][MAP_HEIGHT];
  relaxedReach(story, reached);
  EXPECT_TRUE(reached[3][1]);
  EXPECT_FALSE(reached[FINAL_X][FINAL_Y]);

  story.rooms[START_X][START_Y].hasRifle = true;
  relaxedReach(story, reached);
  EXPECT_FALSE(reached[FINAL_X][FINAL_Y]) << "no key raises the level to the rifle's";
  story.rooms[0][0].hasKey = story.rooms[1][0].hasKey = true;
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

// The guard of strength 12 costs more than its medpac gives: no order of the kills leaves health
// enough for the alien at the door, though each fight alone and the aliens on every way do.
TEST(RelaxedReach, PaysForEachKillWithTheMedpacsReachedBeforeIt) {
  for (const auto& [guard, reachable] : {std::pair{12, false}, {4, true}}) {
    SCOPED_TRACE("guard " + std::to_string(guard));
    const Story story = medpacKeptByAnAlien(guard);
    bool reached[MAP_WIDTH][MAP_HEIGHT];
    OutOfReach why[MAP_WIDTH][MAP_HEIGHT];
    relaxedReach(story, reached, INT32_MAX, why);
    EXPECT_EQ(reached[FINAL_X][FINAL_Y], reachable);
    EXPECT_EQ(why[FINAL_X][FINAL_Y],
              reachable ? OutOfReach::NOT_PROVEN : OutOfReach::FIGHTS_IN_ORDER);
    EXPECT_TRUE(reached[3][1]) << "the door's room is entered, its alien never killed";
    const SearchResult plain = searchStoryPlain(story);
    ASSERT_FALSE(plain.incomplete);
    EXPECT_EQ(plain.finalRoomReached, reachable);
    EXPECT_EQ(searchStory(story).walkthrough.size(), plain.walkthrough.size());
  }
}

}  // namespace

}  // namespace derelict

#include "check/causes.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/hard_stories.h"
#include "support/story_text.h"

namespace derelict {

namespace {

// `story` as the game reads it back from its file, with the lines of its values.
Story written(const Story& story) {
  Story read;
  LoadError error;
  EXPECT_TRUE(parseStory("F", storyText(story), read, error)) << error.message();
  return read;
}

// Opens the passage from rooms[x][y] that way, both ways, needing key level `key` from there.
void link(Story& story, int x, int y, Direction direction, int32_t key = 0) {
  const DirectionInfo& way = directionInfo(direction);
  setExit(story.rooms[x][y], direction, true);
  setKey(story.rooms[x][y], direction, key);
  setExit(story.rooms[x + way.dx][y + way.dy], way.opposite, true);
}

// Closes the passage from rooms[x][y] that way, both ways.
void cut(Story& story, int x, int y, Direction direction) {
  const DirectionInfo& way = directionInfo(direction);
  setExit(story.rooms[x][y], direction, false);
  setExit(story.rooms[x + way.dx][y + way.dy], way.opposite, false);
}

// The causes that the search of `story` leaves, read back from its file; without `closedRooms`,
// those of rooms that no exit leads into left out.
std::vector<Finding> causesOf(const Story& story, bool closedRooms = false) {
  const Story read = written(story);
  std::vector<Finding> causes = unreachedCauses(read, searchStory(read));
  if (!closedRooms) {
    std::erase_if(causes,
                  [](const Finding& f) { return f.message.starts_with("no exit leads into"); });
  }
  return causes;
}

// Three rooms in a row from the start room to the final room: [2][2], [2][1], [3][1].
Story corridor() {
  Story story = blankStory();
  link(story, 2, 3, Direction::NORTH);
  link(story, 2, 2, Direction::NORTH);
  link(story, 2, 1, Direction::EAST);
  link(story, 3, 1, Direction::EAST);
  return story;
}

void setAlien(Story& story, int x, int y, int32_t strength) {
  story.rooms[x][y].hasAlien = true;
  story.rooms[x][y].alienHealth = strength;
}

TEST(UnreachedCauses, NamesTheDoorThatNeedsAKeyTooHighOnceForTheRoomsBehindIt) {
  Story story = blankStory();
  openAllPassages(story);
  for (int y = 0; y < MAP_HEIGHT; ++y) cut(story, 3, y, Direction::EAST);
  link(story, 3, 1, Direction::EAST, 4);
  story.rooms[0][0].hasKey = story.rooms[1][3].hasKey = true;  // at most level 3
  const std::vector<Finding> causes = causesOf(story);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_EQ(causes[0].message,
            "the exit east from room [3][1] needs a level 4 key, but no game holds more than level "
            "3 before it; it shuts off rooms [4][0], [4][1], [4][2] and [4][3]");
  EXPECT_EQ(causes[0].line, fieldLine(3, 1, Room::KEY_EAST));
  EXPECT_EQ(causes[0].roomX, 3);
  EXPECT_EQ(causes[0].roomY, 1);
  EXPECT_EQ(causes[0].field, Room::KEY_EAST);

  // A third key opens it: nothing is out of reach, and nothing is said.
  story.rooms[0][1].hasKey = true;
  EXPECT_TRUE(causesOf(story).empty());
}

TEST(UnreachedCauses, NamesADoorBehindADoor) {
  Story story = corridor();
  setKey(story.rooms[2][2], Direction::NORTH, 2);
  setKey(story.rooms[3][1], Direction::EAST, 3);
  const std::vector<Finding> causes = causesOf(story);
  ASSERT_EQ(causes.size(), 2u);
  EXPECT_EQ(causes[0].line, fieldLine(2, 2, Room::KEY_NORTH));
  EXPECT_EQ(
      causes[0].message,
      "the exit north from room [2][2] needs a level 2 key, but no game holds more than level "
      "1 before it; it shuts off rooms [2][1] and [3][1]");
  EXPECT_EQ(causes[1].line, fieldLine(3, 1, Room::KEY_EAST));
  EXPECT_TRUE(causes[1].message.starts_with("the exit east from room [3][1] needs a level 3 key"))
      << causes[1].message;
  EXPECT_TRUE(causes[1].message.ends_with("it shuts off room [4][1]")) << causes[1].message;
}

TEST(UnreachedCauses, AddsUpTheAliensOnEveryWay) {
  // Strength 8 costs the pistol 3 + 2 + 2 = 7 health: two in a row leave 1 of 15, three do not.
  Story story = corridor();
  setAlien(story, 2, 2, 8);
  setAlien(story, 2, 1, 8);
  EXPECT_TRUE(causesOf(story).empty());
  setAlien(story, 3, 1, 8);
  std::vector<Finding> causes = causesOf(story);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_EQ(causes[0].message,
            "the aliens in rooms [2][1], [2][2] and [3][1], on every way to room [4][1], take at "
            "least 22 health to get past, but a game has at most 15 (no medpac)");
  EXPECT_EQ(causes[0].line, fieldLine(2, 1, Room::ALIEN_HEALTH));
  EXPECT_EQ(causes[0].field, Room::ALIEN_HEALTH);

  // A medpac beside the way raises what a game can have, here enough.
  link(story, 2, 3, Direction::EAST);
  story.rooms[3][3].hasMedpac = true;
  EXPECT_TRUE(causesOf(story).empty());
  // Strength 12 costs 4 + 3 + 3 + 2 + 2 = 14.
  setAlien(story, 3, 1, 12);
  causes = causesOf(story);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_TRUE(
      causes[0].message.ends_with("take at least 29 health to get past, but a game has "
                                  "at most 25 (1 medpac)"))
      << causes[0].message;
}

TEST(UnreachedCauses, NamesTheAlienThatTheFightsBeforeItLeaveTooLittleHealthFor) {
  Story story = medpacKeptByAnAlien(12);
  EXPECT_EQ(searchStory(written(story)).outOfReach[FINAL_X][FINAL_Y], OutOfReach::FIGHTS_IN_ORDER);
  const std::vector<Finding> causes = causesOf(story);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_EQ(causes[0].message,
            "no game kills the alien in room [3][1] (strength 20) alive: its fight after those in "
            "room [2][2] takes at least 33 health, but a game has at most 25 (1 medpac) by then; "
            "it shuts off room [4][1]");
  EXPECT_EQ(causes[0].line, fieldLine(3, 1, Room::ALIEN_HEALTH));
  EXPECT_TRUE(causesOf(medpacKeptByAnAlien(4)).empty());
}

TEST(UnreachedCauses, NamesAnAlienOnlyARifleOutOfReachWouldKill) {
  // Strength 30 costs the pistol 50 health, more than the 45 of the three medpacs, and the rifle
  // 25; but no key raises the level to the rifle's.
  Story story = corridor();
  setAlien(story, 3, 1, 30);
  story.rooms[2][3].hasRifle = true;
  for (int y : {1, 2, 3}) story.rooms[2][y].hasMedpac = true;
  const std::vector<Finding> causes = causesOf(story);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_EQ(causes[0].message,
            "no game kills the alien in room [3][1] (strength 30) alive: it takes more health than "
            "the 45 (3 medpacs) a game has by then; it shuts off room [4][1]");
  story.rooms[2][2].hasKey = story.rooms[2][1].hasKey = true;
  EXPECT_TRUE(causesOf(story).empty());
}

TEST(UnreachedCauses, NamesAnAlienNoGameCanKill) {
  Story story = corridor();
  setAlien(story, 2, 2, 30);
  std::vector<Finding> causes = causesOf(story);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_EQ(causes[0].message,
            "the alien in room [2][2] (strength 30) takes more health to kill than the 15 (no "
            "medpac) a game can have and blocks its exits; it shuts off rooms [2][1], [3][1] and "
            "[4][1]");
  EXPECT_EQ(causes[0].line, fieldLine(2, 2, Room::ALIEN_HEALTH));

  story.rooms[2][2].hasAlien = false;  // one that cannot even be shot
  causes = causesOf(story);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_TRUE(causes[0].message.starts_with(
      "the alien in room [2][2] (strength 30) cannot be shot (hasAlien is 0) and blocks its "
      "exits"))
      << causes[0].message;
}

TEST(UnreachedCauses, NamesTheRoomsNoExitLeadsIntoTogether) {
  // The corridor alone: the other 15 rooms have no exit at all.
  std::vector<Finding> closed = causesOf(corridor(), true);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].message,
            "no exit leads into rooms [0][0], [0][1], [0][2], [0][3], [1][0], [1][1], [1][2], "
            "[1][3], [2][0], [3][0], [3][2], [3][3], [4][0], [4][2] and [4][3] from the rest of "
            "the ship");
  EXPECT_EQ(closed[0].line, fieldLine(0, 0, Room::DESCRIPTION));
}

TEST(UnreachedCauses, NamesRoomsNoExitLeadsInto) {
  Story story = blankStory();
  openAllPassages(story);
  // Rooms [0][0] and [0][1]: exits lead out of them, none in.
  setExit(story.rooms[1][0], Direction::WEST, false);
  setExit(story.rooms[1][1], Direction::WEST, false);
  setExit(story.rooms[0][2], Direction::NORTH, false);
  std::vector<Finding> causes = causesOf(story, true);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_EQ(causes[0].message,
            "no exit leads into rooms [0][0] and [0][1] from the rest of the ship; only one-way "
            "exits lead away");
  EXPECT_EQ(causes[0].line, fieldLine(0, 0, Room::DESCRIPTION));
  EXPECT_EQ(causes[0].field, Room::DESCRIPTION);

  // Closed off on every side.
  cut(story, 0, 0, Direction::EAST);
  cut(story, 0, 1, Direction::EAST);
  cut(story, 0, 1, Direction::SOUTH);
  causes = causesOf(story, true);
  ASSERT_EQ(causes.size(), 1u);
  EXPECT_EQ(causes[0].message,
            "no exit leads into rooms [0][0] and [0][1] from the rest of the ship");
}

TEST(UnreachedCauses, SaysNothingOfRoomsTheSearchLeftUndecided) {
  Story story = corridor();
  setKey(story.rooms[3][1], Direction::EAST, 2);
  const Story read = written(story);
  SearchResult search;  // decided nothing
  EXPECT_TRUE(unreachedCauses(read, search).empty());
}

TEST(UnreachedCauses, SaysNothingOfARoomOnlyTheWholeSearchRuledOut) {
  Story story = blankStory();
  openAllPassages(story);
  const Story read = written(story);
  SearchResult search = searchStory(read);
  // As if the whole search had met room [0][0] in no game: the relaxed reachability reaches it,
  // so no cause can be proven.
  search.roomReached[0][0] = false;
  search.outOfReach[0][0] = OutOfReach::SEARCHED;
  EXPECT_TRUE(unreachedCauses(read, search).empty());
}

}  // namespace

}  // namespace derelict

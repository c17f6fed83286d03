// Extreme story values: aliens and key values at the integer limits, numbers just past them,
// texts of a mebibyte, empty texts, every exit closed, an alien in every room and exits off the
// map.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "robustness/robustness.h"
#include "support/run_program.h"
#include "support/story_text.h"
#include "support/wrap.h"
#include "transcripts/game_text.h"
#include "transcripts/room_text.h"

namespace derelict {

namespace {

using room_text::Exchange;

// What printWrapped prints for `text`.
std::string wrapped(const std::string& text) {
  // Builds expected output by running printWrapped itself, so the expectations follow the
  // wrapper's rules instead of spelling them out by hand.
  std::ostringstream out;
  printWrapped(out, text);
  return out.str();
}

// The longest line of `text`.
size_t longestLine(const std::string& text) {
  // Measures every stretch between line feeds, including the one after the last line feed, because
  // start may reach text.size(). Example: "ab\ncde" gives stretches of 2 and 3, so the result is
  // 3.
  size_t longest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return longest;
}

// Turns the exchanges' commands into input with scriptInput and plays the story's text with it.
Played playScript(const Story& story, const std::vector<Exchange>& exchanges) {
  return play(storyText(story), room_text::scriptInput(exchanges));
}

std::string fullEquipment() { return room_text::FULL_EQUIPMENT; }

TEST(ExtremeStory, AliensAtTheIntegerLimitsFightByTheSameRules) {
  constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
  constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
  Story story = game_text::smallStory();
  openAllPassages(story);
  // The start room's alien at MAX stays alive through both shots, so it blocks leaving by north
  // and by west alike.
  story.rooms[2][3].hasAlien = true;
  story.rooms[2][3].alienHealth = MAX;
  story.rooms[1][3].description = "West room. ";
  story.rooms[1][3].hasAlien = true;
  // The west room's alien at MIN is reached only in the second script, once the start room's alien
  // is at MIN as well.
  story.rooms[1][3].alienHealth = MIN;
  // With full equipment each shot costs the player 4 and the alien 12: 96 and MAX-12, then 92 and
  // MAX-24. Subtracting from MAX cannot overflow.
  const std::vector<Exchange> alive = {{"north", room_text::CUT_OFF},
                                       {"vorzk", fullEquipment()},
                                       {"shoot", room_text::shotStatus(96, MAX - 12)},
                                       {"shoot", room_text::shotStatus(92, MAX - 24)},
                                       {"west", room_text::CUT_OFF}};
  const Played p = playScript(story, alive);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, game_text::INTRODUCTION + room_text::scriptOutput("Start room.\n\n", alive));

  // An alien at the lowest strength is dead: it does not block, and shooting it changes nothing.
  story.rooms[2][3].alienHealth = MIN;
  const std::vector<Exchange> dead = {{"shoot", room_text::ALREADY_DEAD},
                                      {"west", "West room.\n\n"},
                                      {"shoot", room_text::ALREADY_DEAD}};
  EXPECT_EQ(playScript(story, dead).out,
            game_text::INTRODUCTION + room_text::scriptOutput("Start room.\n\n", dead));
}

TEST(ExtremeStory, AnAlienTooStrongToKillOutlastsThePlayer) {
  Story story = game_text::smallStory();
  story.rooms[2][3].hasAlien = true;
  story.rooms[2][3].alienHealth = std::numeric_limits<int32_t>::max();
  std::vector<Exchange> exchanges;
  int32_t enemy = story.rooms[2][3].alienHealth;
  // Without the vorzk equipment each shot costs the player 4 of 15 and the alien 2. The loop runs
  // while health is above -4, which gives 11, 7, 3 and -1. The fourth shot leaves the player at
  // -1, and the script ends with DEATH.
  for (int32_t health = 15 - 4; health > -4; health -= 4) {
    enemy -= 2;
    exchanges.push_back({"shoot", room_text::shotStatus(health, enemy)});
  }
  const Played p = playScript(story, exchanges);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, game_text::INTRODUCTION +
                       room_text::scriptOutput("Start room.\n\n", exchanges, game_text::DEATH));
}

TEST(ExtremeStory, KeyValuesAtTheIntegerLimitsOpenNeverOrAlways) {
  Story story = game_text::smallStory();
  openAllPassages(story);
  Room& start = story.rooms[2][3];
  // Even after taking the key and getting full equipment, north stays shut behind a key value of
  // MAX. East, at MIN, opens with no key at all. The east room's west key at MAX then bars the way
  // back.
  start.keyNorth = std::numeric_limits<int32_t>::max();
  start.keyEast = std::numeric_limits<int32_t>::min();
  start.hasKey = true;
  story.rooms[3][3].description = "East room. ";
  story.rooms[3][3].keyWest = std::numeric_limits<int32_t>::max();
  const std::vector<Exchange> exchanges = {
      {"north", room_text::NEED_KEY}, {"take key", room_text::newKey(2)},
      {"vorzk", fullEquipment()},     {"north", room_text::NEED_KEY},
      {"east", "East room.\n\n"},     {"west", room_text::NEED_KEY}};
  const Played p = playScript(story, exchanges);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, game_text::INTRODUCTION + room_text::scriptOutput("Start room.\n\n", exchanges));
}

TEST(ExtremeStory, TheLoaderTakesExactlyTheSignedThirtyTwoBitNumbers) {
  const size_t alienHealthLine = static_cast<size_t>(fieldLine(2, 3, Room::ALIEN_HEALTH));
  Story story = game_text::smallStory();
  const std::string text = storyText(story);
  const size_t at = lineStart(text, alienHealthLine);
  // The field is the first of five numbers on its line, so the value replaced below is a single
  // character.
  ASSERT_EQ(text.substr(at, 10), "0 0 0 0 0\n");
  // Accepted are both limits and a plus-signed value with many leading zeros. Refused are one past
  // either limit, numbers past 32 and 64 bits, a fifty-digit number, and malformed signs.
  const struct {
    const char* number;
    std::optional<int32_t> value;
  } cases[] = {
      {"2147483647", std::numeric_limits<int32_t>::max()},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"+0000000000000000000000000000000000000000012", 12},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"4294967296", std::nullopt},
      {"18446744073709551617", std::nullopt},
      {"99999999999999999999999999999999999999999999999999", std::nullopt},
      {"-", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("alienHealth ") + c.number);
    // Only the single 0 at `at` is replaced, so the rest of the line and the story stay unchanged.
    const std::string changed = text.substr(0, at) + c.number + text.substr(at + 1);
    Story loaded;
    LoadError error;
    const bool ok = parseStory(STORY_NAME, changed, loaded, error);
    ASSERT_EQ(ok, c.value.has_value()) << error.message();
    if (ok) {
      EXPECT_EQ(loaded.rooms[2][3].alienHealth, *c.value);
    } else {
      // A refusal must name the story and the line of the changed field.
      EXPECT_TRUE(
          error.message().starts_with(STORY_NAME + ":" + std::to_string(alienHealthLine) + ": "))
          << error.message();
    }
  }
}

TEST(ExtremeStory, TextsOfAMebibytePrintWrappedInFull) {
  const size_t MIB = size_t{1} << 20;
  Story story = game_text::smallStory();
  story.introduction[0] = wordsOf(MIB, "Derelict");
  story.introduction[1] = std::string(MIB, 'x');  // one word of a mebibyte breaks the rules
  Room& start = story.rooms[2][3];
  start.description = wordsOf(MIB, "alpha");
  start.lookText = wordsOf(MIB, "supercalifragilisticexpialidocious-and-then-some-more-words");
  start.hasCommStation = true;
  // A mebibyte of blanks comes before a single word, making the comm text one byte longer than a
  // mebibyte.
  start.commText = std::string(MIB - 1, ' ') + "x ";
  story.endings[0] = wordsOf(MIB, "end");
  const std::string text = storyText(story);
  // The empty last line is not a command and gets NOT_VALID. The input then ends, so the game says
  // farewell and endings[0] is never printed.
  const std::string input = "\nlook\nuse comm\nuse comm\nlook\n\n";

  const Played p = play(text, input);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.err, "");
  const std::string expected = wrapped(story.introduction[0]) + game_text::CONTINUE_PROMPT +
                               "\n\n" + wrapped(story.introduction[1]) + "\n\n" +
                               wrapped(start.description) + "\n" + wrapped(start.lookText) + "\n" +
                               wrapped(start.commText) + "\n" + wrapped(start.commText) + "\n" +
                               wrapped(start.lookText) + "\n" + game_text::NOT_VALID + "\n" +
                               game_text::FAREWELL + game_text::END_OF_INPUT;
  // EXPECT_TRUE with == keeps a failure from printing two mebibyte-sized strings, and the size
  // check shows how far apart they are.
  EXPECT_EQ(p.out.size(), expected.size());
  EXPECT_TRUE(p.out == expected);
  // Even the mebibyte word of x's has to come out in lines no wider than WRAP_WIDTH.
  EXPECT_LE(longestLine(p.out), static_cast<size_t>(WRAP_WIDTH));

  // The real program reads the same story from its file and says the same.
  const RunResult r = runGame(text, input, 120);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out == expected);
}

TEST(ExtremeStory, AStoryWhoseEveryTextIsEmptyPrintsOnlyTheGamesOwnTexts) {
  Story story = blankStory();
  openAllPassages(story);
  // From the start room two rooms east and two north lead to the final room, where look ends.
  const std::vector<Exchange> exchanges = {{"look", ""},
                                           {"use comm", room_text::NO_COMM_STATION},
                                           {"east", ""},
                                           {"east", ""},
                                           {"north", ""},
                                           {"north", ""},
                                           {"look", room_text::finale("")}};
  const Played p = playScript(story, exchanges);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.err, "");
  // As in the mebibyte test's layout, the empty second introduction paragraph and the empty start
  // description leave only their line breaks. The finale and the script's ending are empty too.
  EXPECT_EQ(p.out, game_text::CONTINUE_PROMPT + "\n\n" + "\n\n" +
                       room_text::scriptOutput("", exchanges, ""));
}

TEST(ExtremeStory, AStoryWithEveryExitClosedKeepsThePlayerInTheStartRoom) {
  Story story = game_text::smallStory();
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& r = story.rooms[x][y];
      // The passages are not opened here. For every direction the test expects NO_EXIT, even with
      // keys at both integer limits and full equipment.
      r.keyNorth = r.keySouth = std::numeric_limits<int32_t>::min();
      r.keyEast = r.keyWest = std::numeric_limits<int32_t>::max();
    }
  }
  std::vector<Exchange> exchanges = {{"vorzk", fullEquipment()}};
  // northeast and wester only begin with a direction, and the test expects NO_EXIT for them too.
  for (const char* way : {"north", "south", "east", "west", "northeast", "wester"}) {
    exchanges.push_back({way, room_text::NO_EXIT});
  }
  const Played p = playScript(story, exchanges);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, game_text::INTRODUCTION + room_text::scriptOutput("Start room.\n\n", exchanges));
}

TEST(ExtremeStory, EveryRoomWithAnAlienIsFoughtThroughToTheFinalRoom) {
  Story story = game_text::smallStory();
  openAllPassages(story);
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& r = story.rooms[x][y];
      r.hasAlien = true;
      // At 12, one fully equipped shot kills an alien: killingShot(100, 0) leaves the player at
      // 100 and the alien at 0.
      r.alienHealth = 12;
      r.description = "Room " + std::to_string(x) + std::to_string(y) + ". ";
    }
  }
  story.endings[1] = "The end. ";
  // A walk through all 20 rooms, the final room last; rooms[3][0] is passed twice.
  const char* const walk[] = {"west",  "west",  "north", "north", "north", "east", "south",
                              "south", "east",  "north", "north", "east",  "east", "west",
                              "south", "south", "south", "east",  "north", "north"};
  std::vector<Exchange> exchanges = {{"vorzk", fullEquipment()}};
  // The walk starts in the start room, rooms[2][3].
  int x = 2;
  int y = 3;
  bool dead[MAP_WIDTH][MAP_HEIGHT] = {};
  // Before each move the current room is shot. A second shot in a room already cleared gets
  // ALREADY_DEAD. Entering a room not yet cleared shows MOTHER_ALIEN instead of its description.
  for (const std::string_view way : walk) {
    exchanges.push_back(
        {"shoot", dead[x][y] ? room_text::ALREADY_DEAD : room_text::killingShot(100, 0)});
    dead[x][y] = true;
    // y grows southward, so north subtracts one. The assert keeps every step on the map.
    x += way == "east" ? 1 : way == "west" ? -1 : 0;
    y += way == "south" ? 1 : way == "north" ? -1 : 0;
    ASSERT_TRUE(x >= 0 && x < MAP_WIDTH && y >= 0 && y < MAP_HEIGHT);
    exchanges.push_back({std::string(way), dead[x][y] ? wrapped(story.rooms[x][y].description)
                                                      : room_text::MOTHER_ALIEN});
  }
  // The walk has to end in the final room, rooms[4][1], which the loop never shoots.
  ASSERT_EQ(x, 4);
  ASSERT_EQ(y, 1);
  int killed = 0;
  for (const bool(&column)[MAP_HEIGHT] : dead)
    killed += std::count(column, column + MAP_HEIGHT, true);
  ASSERT_EQ(killed, ROOM_COUNT - 1) << "every room but the final one is fought in";
  // Shooting the final room's alien gives the finale with endings[1].
  exchanges.push_back({"shoot", room_text::finale("The end.\n\n")});
  const Played p = playScript(story, exchanges);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.err, "");
  // The start room also has an alien, so arriving there shows MOTHER_ALIEN instead of "Start
  // room.".
  EXPECT_EQ(p.out, game_text::INTRODUCTION +
                       room_text::scriptOutput(room_text::MOTHER_ALIEN, exchanges, ""));
}

TEST(ExtremeStory, ExitsOffTheMapAreRefusedWithTheirLine) {
  struct Case {
    int x;
    int y;
    bool Room::*exit;
  };
  // Each case opens an exit on the map's edge: north from the top row, south from the bottom, east
  // from the last column and west from the first.
  const Case cases[] = {{1, 0, &Room::exitNorth},
                        {3, 3, &Room::exitSouth},
                        {4, 2, &Room::exitEast},
                        {0, 1, &Room::exitWest}};
  for (const Case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.x) + " " + std::to_string(c.y));
    Story story = game_text::smallStory();
    story.rooms[c.x][c.y].*c.exit = true;
    // This input would play a short game if the story loaded. A refusal instead leaves standard
    // output empty.
    const Played p = play(storyText(story), "\nexit\n\n");
    // The error has to point at the line fieldLine gives for that room's SEARCHED field.
    const int flagLine = fieldLine(c.x, c.y, Room::SEARCHED);
    expectRefused(p, static_cast<size_t>(endingLine(1)));
    EXPECT_TRUE(p.err.starts_with(STORY_NAME + ":" + std::to_string(flagLine) + ": ")) << p.err;
    EXPECT_NE(p.err.find("off the map"), std::string::npos) << p.err;
  }
}

}  // namespace

}  // namespace derelict

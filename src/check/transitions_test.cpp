#include "check/transitions.h"

#include <gtest/gtest.h>

#include <string>

#include "check/lower_bound.h"
#include "check/solver.h"
#include "support/hard_stories.h"
#include "support/story_text.h"

namespace derelict::solver {

namespace {

Story openStory() {
  Story story = blankStory();
  openAllPassages(story);
  return story;
}

TEST(Transitions, StartsWhereTheGameStarts) {
  Story story = openStory();
  story.rooms[START_X][START_Y].hasAlien = true;
  story.rooms[START_X][START_Y].alienHealth = 4;
  Transitions transitions(story);
  const State& start = transitions.start();
  EXPECT_EQ(start.room, roomIndex(START_X, START_Y));
  EXPECT_EQ(start.health, START_HEALTH);
  EXPECT_EQ(start.keyLevel, START_KEY_LEVEL);
  EXPECT_EQ(start.damage, START_DAMAGE);
  EXPECT_EQ(start.alien, 4);
  EXPECT_EQ(transitions.alienRooms(), bitOf(START_ROOM));
  EXPECT_EQ(transitions.hardestBlow(), 4);
  EXPECT_FALSE(transitions.hasRifle());
}

TEST(Transitions, PlaysACommandAsTheGameDoes) {
  Story story = openStory();
  story.rooms[START_X][START_Y].hasMedpac = true;
  story.rooms[2][2].hasAlien = true;
  story.rooms[2][2].alienHealth = 4;
  Transitions transitions(story);
  State next;
  Effects effects;

  ASSERT_TRUE(transitions.apply(transitions.start(), TAKE_MEDPAC, next, effects));
  EXPECT_EQ(next.medpacsHeld, 1);
  EXPECT_EQ(next.medpacsTaken, bitOf(START_ROOM));
  EXPECT_EQ(next.room, START_ROOM);

  const State withMedpac = next;
  ASSERT_TRUE(transitions.apply(withMedpac, NORTH, next, effects));
  EXPECT_EQ(next.room, roomIndex(2, 2));
  EXPECT_EQ(next.alien, 4);  // the alien of the room arrived in

  const State facing = next;
  ASSERT_TRUE(transitions.apply(facing, SHOOT, next, effects));
  EXPECT_EQ(next.alien, 2);
  EXPECT_EQ(next.health, START_HEALTH - 2);
  ASSERT_TRUE(transitions.apply(next, SHOOT, next, effects));
  EXPECT_EQ(next.alien, 0);
  EXPECT_EQ(next.deadAliens, bitOf(roomIndex(2, 2)));

  // A refused move leaves the state as it was.
  State blocked = facing;
  ASSERT_TRUE(transitions.apply(facing, EAST, blocked, effects));
  EXPECT_EQ(blocked.room, facing.room);
}

TEST(Transitions, TheGameEndsInDeathOrAnEnding) {
  Story story = openStory();
  Transitions transitions(story);
  State state = transitions.start();
  State next;
  Effects effects;
  state.room = FINAL_ROOM;
  EXPECT_FALSE(transitions.apply(state, SHOOT, next, effects));  // the second ending

  Story deadly = openStory();
  deadly.rooms[START_X][START_Y].hasAlien = true;
  deadly.rooms[START_X][START_Y].alienHealth = 100;
  Transitions fight(deadly);
  state = fight.start();
  state.health = 4;
  EXPECT_FALSE(fight.apply(state, SHOOT, next, effects));
}

// The rifles taken are forgotten once the key level passes the rifle's, not before: at the
// rifle's own level a rifle may still be taken.
TEST(Transitions, RiflesAreForgottenOnlyPastTheirKeyLevel) {
  Story story = openStory();
  story.rooms[START_X][START_Y].hasKey = true;
  story.rooms[0][0].hasRifle = story.rooms[0][0].hasMedpac = true;
  story.rooms[0][1].hasRifle = story.rooms[0][1].hasMedpac = true;
  Transitions transitions(story);
  ASSERT_TRUE(transitions.hasRifle());
  State state = transitions.start();
  state.riflesTaken = bitOf(roomIndex(0, 0));
  state.keyLevel = RIFLE_KEY_LEVEL - 1;
  State next;
  Effects effects;
  ASSERT_TRUE(transitions.apply(state, TAKE_KEY, next, effects));
  EXPECT_EQ(next.keyLevel, RIFLE_KEY_LEVEL);
  EXPECT_EQ(next.riflesTaken, bitOf(roomIndex(0, 0)));
  EXPECT_FALSE(effects.keyPassedRifle);
  EXPECT_TRUE(transitions.canTakeRifle(next));

  state.keyLevel = RIFLE_KEY_LEVEL;
  ASSERT_TRUE(transitions.apply(state, TAKE_KEY, next, effects));
  EXPECT_EQ(next.keyLevel, RIFLE_KEY_LEVEL + 1);
  EXPECT_EQ(next.riflesTaken, 0u);
  EXPECT_TRUE(effects.keyPassedRifle);  // the rifle of room [0][1] is left in its closet
  EXPECT_FALSE(transitions.canTakeRifle(next));
}

TEST(Transitions, TakingTheRifleIsAnEffect) {
  Story story = openStory();
  story.rooms[START_X][START_Y].hasRifle = story.rooms[START_X][START_Y].hasMedpac = true;
  Transitions transitions(story);
  State state = transitions.start();
  state.keyLevel = RIFLE_KEY_LEVEL;
  State next;
  Effects effects;
  ASSERT_TRUE(transitions.apply(state, TAKE_RIFLE, next, effects));
  EXPECT_TRUE(effects.tookRifle);
  EXPECT_EQ(next.damage, RIFLE_DAMAGE);
  EXPECT_EQ(next.riflesTaken, bitOf(START_ROOM));
}

TEST(Transitions, AStateDominatesOneThatHasNoMore) {
  Transitions transitions(openStory());
  const State base = transitions.start();
  State richer = base;
  richer.health = static_cast<int8_t>(base.health + 1);
  EXPECT_TRUE(transitions.dominates(base, base));
  EXPECT_TRUE(transitions.dominates(richer, base));
  EXPECT_FALSE(transitions.dominates(base, richer));
  State armed = base;
  armed.damage = RIFLE_DAMAGE;
  EXPECT_FALSE(transitions.dominates(base, armed));
  State medpac = base;
  medpac.medpacsHeld = 1;
  EXPECT_FALSE(transitions.dominates(base, medpac));
  // A medpac taken and used is no richer than one left in its room.
  State used = base;
  used.medpacsTaken = bitOf(0);
  EXPECT_FALSE(transitions.dominates(used, base));
}

// The final room opens only onto rooms [4][0] and [4][2], each with an alien.
Story twoGates(int north, int south) {
  Story story = openStory();
  story.rooms[FINAL_X][FINAL_Y].exitWest = story.rooms[FINAL_X - 1][FINAL_Y].exitEast = false;
  story.rooms[4][0].hasAlien = story.rooms[4][2].hasAlien = true;
  story.rooms[4][0].alienHealth = north;
  story.rooms[4][2].alienHealth = south;
  return story;
}

TEST(LowerBound, CountsTheCheapestGateThoughNoAlienIsOnEveryWay) {
  // Four moves by the south gate; the north gate's alien of strength 6 dies in three shots, the
  // south one's of strength 20 in ten.
  Transitions transitions(twoGates(6, 20));
  const LowerBound bound(transitions);
  EXPECT_EQ(bound.estimate(transitions.start()), 4 + 3);
  // Two strong gates: even the cheaper takes more health than the start's, so medpacs must be
  // taken on the way and used.
  Story strong = twoGates(24, 24);
  strong.rooms[0][0].hasMedpac = strong.rooms[0][1].hasMedpac = strong.rooms[0][2].hasMedpac = true;
  strong.rooms[0][3].hasMedpac = true;
  Transitions strongTransitions(strong);
  const LowerBound strongBound(strongTransitions);
  const int estimate = strongBound.estimate(strongTransitions.start());
  EXPECT_GT(estimate, 4 + 12);
  const SearchResult search = searchStory(strong);
  ASSERT_TRUE(search.finalRoomReached);
  EXPECT_LE(estimate, static_cast<int>(search.walkthrough.size()));
}

// Along the shortest walkthrough the search finds, no state's estimate exceeds the commands left:
// the bound never says too much where it matters most.
TEST(LowerBound, NeverExceedsTheCommandsLeftOnTheShortestWay) {
  int walked = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    for (Story (*family)(unsigned) : {randomStrongStory, randomRichStory, randomGuardedStory}) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      const Story story = family(seed);
      const SearchResult search = searchStory(story);
      if (!search.finalRoomReached || search.walkthroughUnknown) continue;
      ++walked;
      Transitions transitions(story);
      const LowerBound bound(transitions);
      State state = transitions.start();
      const int length = static_cast<int>(search.walkthrough.size());
      for (int step = 0; step <= length; ++step) {
        ASSERT_LE(bound.estimate(state), length - step) << "after " << step << " commands";
        if (step == length) break;
        int command = 0;
        while (commandLine(searchCommand(command)) != search.walkthrough[step]) ++command;
        State next;
        Effects effects;
        ASSERT_TRUE(transitions.apply(state, command, next, effects));
        state = next;
      }
      EXPECT_EQ(state.room, FINAL_ROOM);
    }
  }
  EXPECT_GE(walked, 20);
}

TEST(SearchCommands, ReadAsTheLinesTheyAreTyped) {
  EXPECT_EQ(commandLine(searchCommand(NORTH)), "north");
  EXPECT_EQ(commandLine(searchCommand(WEST)), "west");
  EXPECT_EQ(commandLine(searchCommand(TAKE_KEY)), "take key");
  EXPECT_EQ(commandLine(searchCommand(USE_MEDPAC)), "use medpac");
  EXPECT_EQ(commandLine(searchCommand(SHOOT)), "shoot");
}

}  // namespace

}  // namespace derelict::solver

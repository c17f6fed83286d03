/*
 * Tests that pin down what a Room does, through its public fields and exact console output. Each
 * case builds a fresh Room and a Streams, sets only the room fields and player values it needs,
 * calls one operation and then checks the player's state, the room's state and the captured text.
 * Expected output includes every line end, so a change to a message's spacing or trailing blank
 * line fails these tests.
 */
#include "world/room.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "support/console.h"
#include "world/player.h"

namespace derelict {

namespace {

// A console over two string streams, and a player at the start of a game.
struct Streams {
  // The streams are declared before the console, and the console before the player, so each is
  // constructed before the member built from it; reordering these members would hand uninitialized
  // objects to the constructors.
  std::ostringstream out;
  std::ostringstream err;
  Console console{out, err};
  Player player{console};
};

TEST(Room, StartsWithFlagsFalseNumbersZeroAndTextsEmpty) {
  const Room r;
  for (const bool flag : {r.searched, r.hasAlien, r.hasCommStation, r.hasMedpac, r.hasRifle,
                          r.hasKey, r.exitNorth, r.exitSouth, r.exitEast, r.exitWest}) {
    EXPECT_FALSE(flag);
  }
  for (const int32_t number : {r.alienHealth, r.keyNorth, r.keySouth, r.keyEast, r.keyWest}) {
    EXPECT_EQ(number, 0);
  }
  EXPECT_EQ(r.description, "");
  EXPECT_EQ(r.lookText, "");
  EXPECT_EQ(r.commText, "");
}

TEST(Room, MoveNeverLeavesTheMapWhateverTheExitFlags) {
  struct Case {
    int32_t x, y;
    Direction direction;
  };
  // Each position sits on an edge column or row (x 0 or 4, y 0 or 3) and heads off it; with all
  // four exit flags set, only the map bound can stop the move.
  const Case cases[] = {{2, 0, Direction::NORTH}, {0, 0, Direction::NORTH}, {0, 0, Direction::WEST},
                        {1, 3, Direction::SOUTH}, {4, 3, Direction::SOUTH}, {4, 3, Direction::EAST},
                        {4, 2, Direction::EAST},  {0, 1, Direction::WEST}};
  // Key level 0 and key level 9 give the same "no exit" message, so the map bound, not the key
  // check, must decide the refusal.
  for (const int32_t key : {0, 9}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(directionInfo(c.direction).word) + " from [" + std::to_string(c.x) +
                   "][" + std::to_string(c.y) + "], key value " + std::to_string(key));
      Room room;
      room.exitNorth = room.exitSouth = room.exitEast = room.exitWest = true;
      room.keyNorth = room.keySouth = room.keyEast = room.keyWest = key;
      Streams s;
      s.player.posX = c.x;
      s.player.posY = c.y;
      room.move(c.direction, s.player, s.console);
      EXPECT_EQ(s.player.posX, c.x);
      EXPECT_EQ(s.player.posY, c.y);
      EXPECT_EQ(s.out.str(), "There is no exit that way.\n\n");
      EXPECT_EQ(s.err.str(), "");
    }
  }
}

TEST(Room, MoveOnTheMapChangesOneCoordinateByOne) {
  struct Case {
    Direction direction;
    // From [2][1] all four neighbours are on the map; north and west lower a coordinate, south and
    // east raise it, as the DIRECTIONS steps say.
    int32_t x, y;  // from [2][1]
  };
  const Case cases[] = {{Direction::NORTH, 2, 0},
                        {Direction::SOUTH, 2, 2},
                        {Direction::EAST, 3, 1},
                        {Direction::WEST, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(directionInfo(c.direction).word);
    Room room;
    room.exitNorth = room.exitSouth = room.exitEast = room.exitWest = true;
    Streams s;
    s.player.posX = 2;
    s.player.posY = 1;
    room.move(c.direction, s.player, s.console);
    EXPECT_EQ(s.player.posX, c.x);
    EXPECT_EQ(s.player.posY, c.y);
    // A successful move prints nothing at all.
    EXPECT_EQ(s.out.str(), "");
  }
}

TEST(Room, TakeMedpacIntoAFullPackLeavesItInTheRoom) {
  Room room;
  room.hasMedpac = true;
  Streams s;
  // Fills the pack to exactly STACK_CAPACITY, so the take must see a full pack and leave the
  // medpac in the room.
  for (int i = 0; i < STACK_CAPACITY; ++i) s.player.inventory.push("medpac");
  room.take("medpac", s.player, s.console);
  EXPECT_EQ(s.out.str(), "Your pack is full, so you leave the MedPac where it is.\n\n");
  EXPECT_EQ(s.err.str(), "");
  EXPECT_TRUE(room.hasMedpac);
  EXPECT_EQ(s.player.inventory.size(), STACK_CAPACITY);

  // Freeing one slot lets the second take succeed and brings the pack back to STACK_CAPACITY;
  // str("") clears the first message so only the second is compared.
  s.player.inventory.pop();
  s.out.str("");
  room.take("medpac", s.player, s.console);
  EXPECT_EQ(s.out.str(), "You put the MedPac in your pack\n\n");
  EXPECT_FALSE(room.hasMedpac);
  EXPECT_EQ(s.player.inventory.size(), STACK_CAPACITY);
  EXPECT_EQ(s.err.str(), "");
}

TEST(Room, LookMarksTheRoomSearchedWhetherOrNotTheClosetOpens) {
  // Key level 3 is RIFLE_KEY_LEVEL and opens the closet; level 1 prints lookText instead, with its
  // trailing space gone from the wrapped output.
  for (const int32_t keyLevel : {1, 3}) {
    SCOPED_TRACE("key level " + std::to_string(keyLevel));
    Room room;
    room.hasRifle = true;
    room.lookText = "Look. ";
    Streams s;
    s.player.keyLevel = keyLevel;
    room.look(s.player, s.console);
    EXPECT_TRUE(room.searched);
    // Looking reveals the rifle and mentions a medpac, but leaves hasRifle set and hasMedpac
    // unset; only take changes them.
    EXPECT_TRUE(room.hasRifle);
    EXPECT_FALSE(room.hasMedpac);
    EXPECT_EQ(
        s.out.str(),
        keyLevel == 3
            ? " The small closet opens and inside you see a concussion rifle and a medpac!!\n\n"
            : "Look.\n\n");
  }
}

// The rifle sets damage to RIFLE_DAMAGE even when it is lower than the current damage of 12, and
// it leaves the key level untouched.
TEST(Room, TakeRifleSetsDamageToFourEvenFromHigher) {
  Room room;
  room.hasRifle = true;
  Streams s;
  s.player.keyLevel = 3;
  s.player.damage = 12;
  room.take("rifle", s.player, s.console);
  EXPECT_EQ(s.player.damage, 4);
  EXPECT_EQ(s.player.keyLevel, 3);
  EXPECT_FALSE(room.hasRifle);
  EXPECT_EQ(s.out.str(),
            "With your new cuncussion rifle you now do twice the damage as before\n\n");
}

// A key raises any level by one with no upper bound: 41 becomes 42.
TEST(Room, KeyRaisesAnyLevelByOne) {
  Room room;
  room.hasKey = true;
  Streams s;
  s.player.keyLevel = 41;
  room.take("key", s.player, s.console);
  EXPECT_EQ(s.player.keyLevel, 42);
  EXPECT_FALSE(room.hasKey);
  EXPECT_EQ(s.out.str(), "You now have a level 42 key.\n\n");
}

// At MEDPAC_CEILING health the medpac heals nothing, yet one medpac still leaves the inventory;
// the health line ends with one line feed, not two.
TEST(Room, MedpacIsUsedUpEvenAtFullHealth) {
  Room room;
  Streams s;
  s.player.inventory.push("medpac");
  s.player.inventory.push("medpac");
  s.player.health = 15;
  room.use("medpac", s.player, s.console);
  EXPECT_EQ(s.player.health, 15);
  EXPECT_EQ(s.player.inventory.size(), 1);
  EXPECT_EQ(s.out.str(), "Health: 15\n");
  EXPECT_EQ(s.err.str(), "");
}

// The alien strikes back by its strength after the shot: 9 and up 4, 5 to 8 three, 1 to 4 two,
// and a dead alien not at all. Each row is one shot of the given damage at a fresh alien.
TEST(Room, AShotIsAnsweredByTheAlienByItsStrengthAfterTheShot) {
  struct Case {
    int32_t strength;
    int32_t damage;
    int32_t healthAfter;
    std::string printed;
  };
  // Traced for strength 10 with damage 2: the alien drops to 8, which is in the 5 to 8 band, so it
  // strikes for 3 and the health goes from 15 to 12.
  const Case cases[] = {
      {11, 2, 11, "Health: 11\nEnemy: 9\n"},
      {10, 2, 12, "Health: 12\nEnemy: 8\n"},
      {7, 2, 12, "Health: 12\nEnemy: 5\n"},
      {6, 2, 13, "Health: 13\nEnemy: 4\n"},
      {3, 2, 13, "Health: 13\nEnemy: 1\n"},  // left at exactly 1, it still strikes
      {5, 4, 13, "Health: 13\nEnemy: 1\n"},
      {2, 2, 15, "Health: 15\nEnemy: 0\nYou have killed everything in the room.\n"},
      {1, 4, 15, "Health: 15\nEnemy: -3\nYou have killed everything in the room.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("strength " + std::to_string(c.strength) + ", damage " + std::to_string(c.damage));
    Room room;
    room.hasAlien = true;
    room.alienHealth = c.strength;
    Streams s;
    s.player.health = 15;
    s.player.damage = c.damage;
    room.shoot(s.player, s.console);
    EXPECT_EQ(s.player.health, c.healthAfter);
    // The alien's health is not clamped at zero: strength 1 hit for 4 is left at -3.
    EXPECT_EQ(room.alienHealth, c.strength - c.damage);
    EXPECT_EQ(s.out.str(), c.printed);
  }
}

}  // namespace

}  // namespace derelict

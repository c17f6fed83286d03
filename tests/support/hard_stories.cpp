#include "support/hard_stories.h"

#include <algorithm>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "support/story_text.h"
#include "world/player.h"

namespace derelict {

namespace {

// Every room holds a medpac, a key and an alien of strength 2 to 12; every passage is open.
Story fullRooms() {
  Story story = blankStory();
  openAllPassages(story);
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& room = story.rooms[x][y];
      const int r = roomIndex(x, y);
      room.hasMedpac = room.hasKey = room.hasAlien = true;
      room.alienHealth = 2 + (r * 7) % 11;
    }
  }
  return story;
}

// One way through all 20 rooms, column by column from the start room, ending in the final room.
Story corridor() {
  Story story = blankStory();
  // The corridor ends rooms[4][3], rooms[4][2] and the final room, with rooms[4][0] beyond.
  const int count = 18;
  const int order[][2] = {{2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {1, 2},
                          {2, 2}, {2, 1}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {4, 3}, {4, 2}};
  auto link = [&](int ax, int ay, int bx, int by, int key) {
    Room& a = story.rooms[ax][ay];
    Room& b = story.rooms[bx][by];
    if (bx == ax + 1) a.exitEast = b.exitWest = true, a.keyEast = key;
    if (bx == ax - 1) a.exitWest = b.exitEast = true, a.keyWest = key;
    if (by == ay + 1) a.exitSouth = b.exitNorth = true, a.keySouth = key;
    if (by == ay - 1) a.exitNorth = b.exitSouth = true, a.keyNorth = key;
  };
  for (int i = 0; i + 1 < count; ++i) {
    Room& room = story.rooms[order[i][0]][order[i][1]];
    room.hasKey = i % 2 == 0;
    room.hasMedpac = i % 3 == 0;
    if (i % 4 == 3) {
      room.hasAlien = true;
      room.alienHealth = 4 + 2 * (i % 3);
    }
    link(order[i][0], order[i][1], order[i + 1][0], order[i + 1][1], 1 + (i + 1) / 2);
  }
  link(4, 2, 4, 1, 10);
  link(4, 1, 4, 0, 0);
  story.rooms[4][0].hasKey = true;
  return story;
}

// rooms[0][0] lies behind rooms[1][0], whose alien has strength 40; `medpacs` other rooms hold
// a medpac each. With `guardsFinal` the alien guards the final room instead: only rooms[4][2]
// opens onto it.
Story strongAlien(int medpacs, bool guardsFinal) {
  Story story = blankStory();
  openAllPassages(story);
  const int gx = guardsFinal ? 4 : 1;
  const int gy = guardsFinal ? 2 : 0;
  for (int x = MAP_WIDTH - 1; x >= 0; --x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      if (medpacs > 0 && !(x == gx && y == gy) && !(x == 0 && y == 0) && !(x == 4 && y == 1)) {
        story.rooms[x][y].hasMedpac = true;
        --medpacs;
      }
    }
  }
  if (guardsFinal) {
    story.rooms[3][1].exitEast = story.rooms[4][1].exitWest = false;
    story.rooms[4][0].exitSouth = story.rooms[4][1].exitNorth = false;
    story.rooms[3][2].exitEast = story.rooms[4][2].exitWest = false;
  } else {
    story.rooms[0][0].exitSouth = story.rooms[0][1].exitNorth = false;
  }
  story.rooms[gx][gy].hasAlien = true;
  story.rooms[gx][gy].alienHealth = 40;
  return story;
}

// Every room holds a medpac and a key, and every room but the start room an alien of strength
// `least` + (r * step) % spread, r = 4 * x + y: 19 aliens. Every passage is open; with `locks`
// above 0, some of them need key levels up to 5; a rifle lies in each room of `rifles`.
Story richRooms(int step, int least, int spread, int locks,
                std::initializer_list<std::pair<int, int>> rifles) {
  Story story = blankStory();
  openAllPassages(story);
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& room = story.rooms[x][y];
      const int r = roomIndex(x, y);
      room.hasMedpac = room.hasKey = true;
      if (!(x == START_X && y == START_Y)) {
        room.hasAlien = true;
        room.alienHealth = least + (r * step) % spread;
      }
      if (locks > 0) {
        room.keyNorth = (r * 7) % locks == 0 ? 1 + r % 4 : 0;
        room.keyEast = (r * 5) % locks == 1 ? 1 + r % 5 : 0;
      }
    }
  }
  for (const auto& [x, y] : rifles) story.rooms[x][y].hasRifle = true;
  return story;
}

}  // namespace

std::vector<HardStory> hardStories() {
  std::vector<HardStory> stories;
  stories.push_back({"full rooms", fullRooms(), true, 17, 20});

  Story locked = fullRooms();
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& room = locked.rooms[x][y];
      const int r = roomIndex(x, y);
      room.keyNorth = 1 + r % 4;
      room.keyEast = 1 + (r * 3) % 5;
      room.keyWest = 1 + (r * 5) % 3;
      room.keySouth = 1 + (r * 2) % 4;
    }
  }
  stories.push_back({"full rooms behind locks", locked, true, 44, 20});

  Story rifle = fullRooms();
  rifle.rooms[1][3].hasRifle = true;
  rifle.rooms[3][2].hasRifle = true;
  rifle.rooms[4][2].alienHealth = 40;
  stories.push_back({"full rooms with rifles and a strength 40 alien", rifle, true, 16, 20});

  stories.push_back({"long corridor", corridor(), true, 40, 20});
  stories.push_back({"strength 40 alien, 17 medpacs", strongAlien(17, false), true, 4, 20});
  stories.push_back({"strength 40 alien, 4 medpacs", strongAlien(4, false), true, 4, 19});
  stories.push_back(
      {"strength 40 alien before the final room", strongAlien(4, true), false, 0, 19});

  // No game is shorter than these walkthroughs. Killing a strength 40 alien takes 20 shots and
  // costs 70 health (15 blows of 4, two of 3, two of 2), so 6 medpacs are taken and used (15 plus
  // 5 * 10 is not above 70); with the strength 20 alien beside it, 30 shots and 100 health, so 9.
  // Each medpac lies in a room of its own. Every move changes x + y by one, so the way from the
  // start room, rooms[2][3], to the final room, rooms[4][1], has an even number of moves.
  // 17 medpacs: 6 rooms with medpacs, then rooms[4][2] and the final room are 8 rooms, at least
  // 7 moves, so 8. 8 + 20 + 2 * 6 = 40.
  stories.push_back(
      {"strength 40 alien before the final room, 17 medpacs", strongAlien(17, true), true, 40, 20});
  // Medpacs in the two western columns only: one move west into them, 5 between 6 of their rooms,
  // then 3 east, north into rooms[4][2] (only rooms[4][3] opens onto it) and north again: at least
  // 11 moves, so 12. 12 + 20 + 2 * 6 = 44.
  Story far = strongAlien(0, true);
  for (int y = 0; y < MAP_HEIGHT; ++y) far.rooms[0][y].hasMedpac = far.rooms[1][y].hasMedpac = true;
  stories.push_back(
      {"strength 40 alien before the final room, 8 medpacs far west", far, true, 44, 20});
  // Just the 6 medpacs needed, in rooms[3][0] to rooms[3][3], rooms[4][0] and rooms[4][3].
  // rooms[4][0] opens onto rooms[3][0] only: at least 5 moves from the start room to it, 5 back
  // through rooms[3][0] to rooms[3][3] and rooms[4][3], and 2 on. 12 + 20 + 2 * 6 = 44.
  stories.push_back(
      {"strength 40 alien before the final room, 6 medpacs", strongAlien(6, true), true, 44, 20});
  // rooms[4][3], the only way into rooms[4][2], holds a strength 20 alien: 9 rooms with medpacs,
  // rooms[4][2] and the final room are 11 rooms, at least 10 moves. 10 + 30 + 2 * 9 = 58.
  Story series = strongAlien(17, true);
  series.rooms[4][3].hasAlien = true;
  series.rooms[4][3].alienHealth = 20;
  stories.push_back(
      {"strength 40 and 20 aliens before the final room, 17 medpacs", series, true, 58, 20});

  // Rich rooms with a rifle: the closet opens at key level 3 exactly, and keys lie everywhere.
  // The lengths are those the breadth-first search finds too (searchStoryBreadthFirst).
  stories.push_back({"rich rooms with a rifle", richRooms(7, 2, 11, 0, {{1, 1}}), true, 16, 20});
  stories.push_back({"rich rooms with strengths 3 to 19 and a rifle",
                     richRooms(5, 3, 17, 0, {{1, 1}}), true, 18, 20});
  stories.push_back({"rich rooms with strengths 3 to 19 and two rifles",
                     richRooms(5, 3, 17, 0, {{1, 1}, {3, 2}}), true, 16, 20});
  stories.push_back(
      {"rich rooms behind locks with a rifle", richRooms(7, 2, 11, 3, {{1, 1}}), true, 17, 20});
  stories.push_back({"rich rooms behind other locks with two rifles",
                     richRooms(3, 4, 13, 4, {{1, 1}, {0, 3}}), true, 17, 20});

  Story walled = fullRooms();
  walled.rooms[4][1].exitWest = walled.rooms[3][1].exitEast = false;
  walled.rooms[4][1].exitNorth = walled.rooms[4][0].exitSouth = false;
  walled.rooms[4][1].exitSouth = walled.rooms[4][2].exitNorth = false;
  stories.push_back({"full rooms, final room walled off", walled, false, 0, 19});
  return stories;
}

Story randomSmallStory(unsigned seed) {
  std::mt19937 random(seed);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Story story = blankStory();
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& room = story.rooms[x][y];
      if (x + 1 < MAP_WIDTH && chance(70)) {
        room.exitEast = true;
        story.rooms[x + 1][y].exitWest = !chance(15);
        room.keyEast = chance(25) ? 1 + pick(3) : 0;
      }
      if (y + 1 < MAP_HEIGHT && chance(70)) {
        room.exitSouth = true;
        story.rooms[x][y + 1].exitNorth = !chance(15);
        story.rooms[x][y + 1].keyNorth = chance(25) ? 1 + pick(3) : 0;
      }
    }
  }
  for (int i = 0; i < 3; ++i) story.rooms[pick(MAP_WIDTH)][pick(MAP_HEIGHT)].hasKey = true;
  for (int i = 0; i < 2; ++i) story.rooms[pick(MAP_WIDTH)][pick(MAP_HEIGHT)].hasMedpac = true;
  if (chance(50)) story.rooms[pick(MAP_WIDTH)][pick(MAP_HEIGHT)].hasRifle = true;
  for (int i = 0; i < 3; ++i) {
    Room& room = story.rooms[pick(MAP_WIDTH)][pick(MAP_HEIGHT)];
    room.hasAlien = !chance(10);
    room.alienHealth = 1 + pick(10);
  }
  return story;
}

Story randomGuardedStory(unsigned seed) {
  Story story = randomSmallStory(seed);
  std::mt19937 random(seed + 1000);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int i = 0; i < 2 + pick(4); ++i) {
    story.rooms[pick(MAP_WIDTH)][pick(MAP_HEIGHT)].hasMedpac = true;
  }
  const int around[][2] = {{FINAL_X, FINAL_Y - 1}, {FINAL_X, FINAL_Y + 1}, {FINAL_X - 1, FINAL_Y}};
  for (int i = 0; i < 1 + pick(2); ++i) {
    const auto [x, y] = around[pick(3)];
    Room& room = story.rooms[x][y];
    room.hasAlien = true;
    room.alienHealth = 10 + pick(25);
  }
  return story;
}

Story randomRichStory(unsigned seed) {
  std::mt19937 random(seed);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Story story = blankStory();
  openAllPassages(story);
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& room = story.rooms[x][y];
      room.hasMedpac = room.hasKey = true;
      if (!(x == START_X && y == START_Y)) {
        room.hasAlien = true;
        room.alienHealth = 2 + pick(11);
      }
      if (chance(20)) room.keyNorth = 1 + pick(4);
      if (chance(20)) room.keyEast = 1 + pick(4);
    }
  }
  for (int i = 0; i < 1 + pick(2); ++i)
    story.rooms[pick(MAP_WIDTH)][pick(MAP_HEIGHT)].hasRifle = true;
  return story;
}

Story randomStrongStory(unsigned seed) {
  std::mt19937 random(seed);
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Story story = blankStory();
  openAllPassages(story);
  // Dense exits: a few passages closed both ways, a few locked at levels 1 to 3.
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& room = story.rooms[x][y];
      if (x + 1 < MAP_WIDTH && chance(12)) room.exitEast = story.rooms[x + 1][y].exitWest = false;
      if (y + 1 < MAP_HEIGHT && chance(12)) {
        room.exitSouth = story.rooms[x][y + 1].exitNorth = false;
      }
      if (chance(15)) room.keyEast = 1 + pick(3);
      if (chance(15)) room.keySouth = 1 + pick(3);
    }
  }
  // The final room opens to one or two of its three neighbours, each with an alien; the other
  // aliens stand in rooms beside those gates.
  const int around[][2] = {{FINAL_X, FINAL_Y - 1}, {FINAL_X, FINAL_Y + 1}, {FINAL_X - 1, FINAL_Y}};
  const int gates = 1 + pick(2);
  const int first = pick(3);
  Room& final = story.rooms[FINAL_X][FINAL_Y];
  final.exitNorth = story.rooms[FINAL_X][FINAL_Y - 1].exitSouth = false;
  final.exitSouth = story.rooms[FINAL_X][FINAL_Y + 1].exitNorth = false;
  final.exitWest = story.rooms[FINAL_X - 1][FINAL_Y].exitEast = false;
  std::vector<std::pair<int, int>> guarded;
  for (int g = 0; g < gates; ++g) {
    const auto [x, y] = around[(first + g) % 3];
    const Direction toFinal = y < FINAL_Y   ? Direction::SOUTH
                              : y > FINAL_Y ? Direction::NORTH
                                            : Direction::EAST;
    setExit(story.rooms[x][y], toFinal, true);
    setExit(final, directionInfo(toFinal).opposite, true);
    guarded.emplace_back(x, y);
  }
  const int aliens = 2 + pick(3);
  while (static_cast<int>(guarded.size()) < aliens) {
    const auto [gx, gy] = guarded[static_cast<size_t>(pick(static_cast<int>(guarded.size())))];
    const DirectionInfo& way = DIRECTIONS[pick(DIRECTION_COUNT)];
    const int x = gx + way.dx;
    const int y = gy + way.dy;
    if (x < 0 || x >= MAP_WIDTH || y < 0 || y >= MAP_HEIGHT || isFinalRoom(x, y) ||
        isStartRoom(x, y) ||
        std::find(guarded.begin(), guarded.end(), std::pair{x, y}) != guarded.end()) {
      continue;
    }
    guarded.emplace_back(x, y);
  }
  for (const auto& [x, y] : guarded) {
    story.rooms[x][y].hasAlien = true;
    story.rooms[x][y].alienHealth = 30 + pick(71);
  }
  // 10 to 19 medpacs, 3 to 6 keys and a rifle, in rooms other than the final room.
  auto somewhere = [&]() -> Room& {
    for (;;) {
      const int x = pick(MAP_WIDTH);
      const int y = pick(MAP_HEIGHT);
      if (!isFinalRoom(x, y)) return story.rooms[x][y];
    }
  };
  for (int placed = 0, medpacs = 10 + pick(10); placed < medpacs;) {
    Room& room = somewhere();
    if (!room.hasMedpac) room.hasMedpac = true, ++placed;
  }
  for (int i = 0, keys = 3 + pick(4); i < keys; ++i) somewhere().hasKey = true;
  for (;;) {
    Room& room = somewhere();
    if (room.hasMedpac) {
      room.hasRifle = true;
      break;
    }
  }
  return story;
}

Story medpacKeptByAnAlien(int32_t guard) {
  Story story = blankStory();
  const auto link = [&](int x, int y, Direction direction) {
    const DirectionInfo& way = directionInfo(direction);
    setExit(story.rooms[x][y], direction, true);
    setExit(story.rooms[x + way.dx][y + way.dy], way.opposite, true);
  };
  link(START_X, START_Y, Direction::NORTH);
  link(2, 2, Direction::NORTH);
  link(2, 1, Direction::EAST);
  link(3, 1, Direction::EAST);
  link(START_X, START_Y, Direction::WEST);
  link(START_X, START_Y, Direction::EAST);
  const int32_t aliens[][3] = {{2, 2, 4}, {3, 1, 20}, {3, 3, guard}};
  for (const auto& [x, y, strength] : aliens) {
    story.rooms[x][y].hasAlien = true;
    story.rooms[x][y].alienHealth = strength;
  }
  story.rooms[1][3].hasMedpac = story.rooms[3][3].hasMedpac = true;
  return story;
}

}  // namespace derelict

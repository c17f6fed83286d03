#ifndef DERELICT_TESTS_SUPPORT_HARD_STORIES_H_
#define DERELICT_TESTS_SUPPORT_HARD_STORIES_H_

#include <string>
#include <vector>

#include "world/story.h"

namespace derelict {

// A story that is hard to search, with what is known of it: whether the game can be won, in how
// many commands at least, and how many rooms some game reaches.
struct HardStory {
  std::string name;
  Story story;
  bool winnable = false;
  int walkthroughLength = 0;  // 0 when not winnable
  int roomsReached = 0;
};

// The hard stories: rooms full of medpacs, keys and aliens of varied strength, many keys and
// locks, a long corridor, an alien of strength 40 beside the start or before the final room with
// the medpacs to kill it scattered, rich rooms (19 aliens, a medpac and a key in every room) with
// rifles, and unwinnable ones; the last one is the full rooms with the final room walled off.
// Texts are empty.
std::vector<HardStory> hardStories();

// A small random story from `seed`: a few open passages, keys, locks, medpacs, a rifle and weak
// aliens, so that even the plain search answers it at once.
Story randomSmallStory(unsigned seed);

// randomSmallStory(seed) with a few more medpacs and one or two aliens of strength 10 to 34 beside
// the final room, that take several medpacs to kill.
Story randomGuardedStory(unsigned seed);

// A rich story from `seed`: a medpac and a key in every room, an alien of strength 2 to 12 in every
// room but the start room, a rifle or two, every passage open, some of them locked.
Story randomRichStory(unsigned seed);

// A story of the strong family from `seed`: two to four aliens of strength 30 to 100 on the ways
// to the final room (one or two of its neighbours are its only entrances, each with an alien,
// and the others stand beside them), 10 to 19 medpacs, 3 to 6 keys, a rifle in a room with a
// medpac, and dense exits, some locked at levels 1 to 3. Where health runs out is the question.
Story randomStrongStory(unsigned seed);

// A corridor from the start room north and east to the final room through rooms[2][2] (an alien
// of strength 4, which costs the pistol 2 health) and rooms[3][1] (strength 20, which costs 30), a
// medpac west of the start, and east of it a medpac kept by an alien of strength `guard`. Each
// fight alone, and the aliens on every way together (32), fit in the 35 health of both medpacs;
// a guard of strength 12 costs 14 for its medpac's 10, so that no game reaches the final room,
// while one of strength 4 costs 2.
Story medpacKeptByAnAlien(int32_t guard);

}  // namespace derelict

#endif  // DERELICT_TESTS_SUPPORT_HARD_STORIES_H_

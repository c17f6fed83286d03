#ifndef DERELICT_TOOLS_STORYCHECK_CHECK_H_
#define DERELICT_TOOLS_STORYCHECK_CHECK_H_

#include <string>
#include <vector>

#include "storycheck/solver.h"
#include "world/story.h"

// One finding about a story file, at a line of it.
struct Finding {
  int line = 0;
  std::string message;
};

// The warnings about a story the game accepts, in the order of the lines they name: texts that
// print badly or hold bytes above 127, one-way passages, rooms that trap the player, aliens dead
// from the start or of a strength without an encounter text, CommStations with nothing to say,
// rifle closets without their medpac, lines after the last one the game reads (`text` is the
// file's contents), and what the search found: rooms never reached, rifles never taken, keys that
// pass the rifle's level before it is taken, an unreachable final room, what it left undecided.
std::vector<Finding> checkStory(const Story& story, const SearchResult& search,
                                const std::string& text);

// The line printed for a story without findings, e.g. "NAME: 20 of 20 rooms reachable;
// winnable in 26 commands".
std::string summaryLine(const std::string& name, const SearchResult& search);

#endif  // DERELICT_TOOLS_STORYCHECK_CHECK_H_

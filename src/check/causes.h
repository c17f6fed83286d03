#ifndef DERELICT_CHECK_CAUSES_H_
#define DERELICT_CHECK_CAUSES_H_

#include <vector>

#include "check/check.h"
#include "check/solver.h"
#include "world/story.h"

namespace derelict {

// Why no game reaches the rooms that `search` proved out of reach (the final room among them when
// the story cannot be won), one finding for each cause, at the line of the place that causes it,
// in the order of their lines: a door that needs a higher key level than the keys before it give,
// aliens that take more health than a game can have on the way, no exit leading in. Each is what
// the relaxed reachability proves (relaxedReach), so rooms that only the whole search ruled out
// get none.
std::vector<Finding> unreachedCauses(const Story& story, const SearchResult& search);

// Every note storycheck gives of a story the game accepts, in the order of their lines: the
// advice on its texts (checkStoryNotes) and unreachedCauses.
std::vector<Finding> storyNotes(const Story& story, const SearchResult& search);

}  // namespace derelict

#endif  // DERELICT_CHECK_CAUSES_H_

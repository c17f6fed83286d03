#ifndef DERELICT_CHECK_VERDICT_H_
#define DERELICT_CHECK_VERDICT_H_

// The one answer of a search to each question, which every output of storycheck (the summary
// line, the findings, the maps, the walkthrough, the JSON, the Studio) reads, and its words.

#include <string>

#include "check/solver.h"
#include "support/json.h"
#include "world/story.h"

namespace derelict {

// What the search decided of one question.
enum class Verdict { YES, NO, UNDECIDED };

// Whether some game reaches rooms[x][y], takes its rifle, reaches the final room.
Verdict roomVerdict(const SearchResult& search, int x, int y);
Verdict rifleVerdict(const SearchResult& search, int x, int y);
Verdict winVerdict(const SearchResult& search);

// "yes", "no" or "undecided".
const char* verdictWord(Verdict verdict);

// What follows "can never be reached from the start room" for a room out of reach for `why`:
// empty, or ": " and the reason when health proved it.
std::string outOfReachReason(OutOfReach why);

// The finding of what the search left undecided ("the search stopped after N game states; ..."),
// or empty when it decided everything and knows the shortest walkthrough.
std::string undecidedReport(const Story& story, const SearchResult& search);

// Why there is no walkthrough to print: the story is not winnable, its shortest way is unknown,
// or whether it can be won is undecided. Empty when walkthroughScript has one.
std::string noWalkthroughReason(const SearchResult& search);

// Writes what the search decided as one JSON object: {"winnable": verdictWord, "walkthrough":
// [the commands] or null when none is known, "statesSeen", "rooms": [{"x", "y", "reached":
// verdictWord, "rifle": verdictWord or null for a room without one}] in file order}.
void writeSearchJson(JsonWriter& json, const Story& story, const SearchResult& search);

}  // namespace derelict

#endif  // DERELICT_CHECK_VERDICT_H_

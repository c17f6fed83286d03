#ifndef DERELICT_CHECK_CHECK_H_
#define DERELICT_CHECK_CHECK_H_

#include <string>
#include <vector>

#include "check/solver.h"
#include "world/story.h"

namespace derelict {

// One finding about a story file, at a line of it, and the value it concerns.
struct Finding {
  int line = 0;
  std::string message;
  int roomX = -1;  // the room whose record it concerns; -1 for none (the introduction, the
  int roomY = -1;  // endings, the lines after them)
  int field = -1;  // the record field (Room::Field) it concerns; -1 for none
};

// The warnings about a story the game accepts, in the order of the lines they name: texts that
// print badly or hold bytes above 127, one-way passages, rooms that trap the player, aliens dead
// from the start or of a strength without an encounter text, CommStations with nothing to say,
// rifle closets without their medpac, lines after the last one the game reads (`text` is the
// file's contents), and what the search found: rooms never reached, rifles never taken, keys that
// pass the rifle's level before it is taken, an unreachable final room, what it left undecided.
std::vector<Finding> checkStory(const Story& story, const SearchResult& search,
                                const std::string& text);

// The part of checkStory's findings that needs no search, in the order of their lines: the texts,
// the passages, the aliens, the CommStations, the rifle closets and the lines after the end.
std::vector<Finding> checkStoryRules(const Story& story, const std::string& text);
// The part of checkStory's findings that the search gives, in the order of their lines.
std::vector<Finding> checkStorySearch(const Story& story, const SearchResult& search);

// The summary line of a story the game accepts, whatever the findings, e.g. "NAME: 20 of 20
// rooms reachable; winnable in 27 commands": every command of the shortest win, the look or shoot
// in the final room that ends it included.
std::string summaryLine(const std::string& name, const SearchResult& search);

// The shortest walkthrough as an input script for the game, one line each: an empty line for the
// pause after the first introduction line, then the commands. Empty when searchStory found none
// or does not know the shortest (search.walkthroughUnknown).
std::vector<std::string> walkthroughScript(const SearchResult& search);

// What storycheck prints, run without options, of the story file `name` the game accepts (`text`
// its contents); each line ends in a line feed.
struct CheckReport {
  std::string warnings;  // for standard error: "NAME:LINE: warning: MESSAGE" for each finding
  std::string notes;     // for standard error after the warnings: "NAME:LINE: note: MESSAGE" for
                         // each of storyNotes' findings; advice, which no exit status counts
  std::string summary;   // for standard output: the summary line
};
CheckReport checkReport(const std::string& name, const Story& story, const SearchResult& search,
                        const std::string& text);

// What storycheck prints on standard error of a file the game refuses with `error` (`text` its
// contents): the game's message, then lineMiscountNote's line when there is one.
std::string refusalReport(const std::string& text, const LoadError& error);

// storycheck's whole account of the story file `name` holding `text`, for a front end that shows
// it in one place: what it prints run without options, the lines of standard error before those
// of standard output, and the map storySvg draws. Searches every game of the story once.
struct StoryReport {
  bool refused = false;  // the game refuses the file: `lines` is refusalReport's
  std::string lines;     // refusalReport's lines, or checkReport's warnings, notes and summary
  std::string svg;       // empty when refused
};
StoryReport storyReport(const std::string& name, const std::string& text);

}  // namespace derelict

#endif  // DERELICT_CHECK_CHECK_H_

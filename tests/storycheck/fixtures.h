#ifndef DERELICT_TESTS_STORYCHECK_FIXTURES_H_
#define DERELICT_TESTS_STORYCHECK_FIXTURES_H_

// How the tests of storycheck run it, and the story fixtures they share. storycheck runs as a
// program on story fixtures written in code, and its verdicts, messages and walkthroughs are
// compared with what the game itself does with the same files.
//
// A fixture is written by storyText(); fieldLine() and endingLine() say where its values stand.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "world/story.h"

namespace derelict {

// storycheck's exit statuses.
inline constexpr int STATUS_CLEAN = 0;
inline constexpr int STATUS_REFUSED = 1;
inline constexpr int STATUS_WARNINGS = 2;
inline constexpr int STATUS_USAGE = 64;

// What the game prints when it ends, up to its final pause.
inline constexpr const char* FAREWELL = "\nThanks for playing!\n\n\nPress enter to exit ";

// Runs storycheck with `args` in a new folder that holds `story` as Display.txt (no such file
// when it is std::nullopt), with no input.
RunResult runCheck(const std::vector<std::string>& args, const std::optional<std::string>& story);

// Every room reachable, no items, no aliens, empty texts: a story with nothing to warn about.
Story openStory();

// Closes every passage into and out of rooms[x][y], both ways.
void wallOff(Story& story, int x, int y);

// The lines of `text`, each without its line feed and a carriage return before it.
std::vector<std::string> splitLines(const std::string& text);

// `text` with its line `number` (from 1) replaced by `replacement`.
std::string withLine(const std::string& text, int number, const std::string& replacement);

// `text` without its line `number` (from 1).
std::string withoutLine(const std::string& text, int number);

// The only way to the final room runs start -> east rooms[3][3] (take the key) -> east
// rooms[4][3] -> north rooms[4][2] (an alien of strength 4: two shots) -> north through a level 2
// door into rooms[4][1]. Every other room can be reached, so the story is clean.
Story keyAndFightStory();

// keyAndFightStory with one of each thing a map shows: a one-way passage from rooms[2][0] west,
// an alien that cannot be shot in rooms[0][3], a rifle closet with its medpac and a CommStation in
// rooms[3][0], a door that needs level 12 south from rooms[0][1], and rooms[0][0] walled off.
Story mapStory();

// How many times `part` stands in `text`, overlapping ones counted.
size_t occurrences(const std::string& text, const std::string& part);

}  // namespace derelict

#endif  // DERELICT_TESTS_STORYCHECK_FIXTURES_H_

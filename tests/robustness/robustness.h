#ifndef DERELICT_TESTS_ROBUSTNESS_ROBUSTNESS_H_
#define DERELICT_TESTS_ROBUSTNESS_ROBUSTNESS_H_

// What the robustness tests hold every game to, and the stories and inputs they share. No input
// makes the game crash, hang, lie or eat memory. Most cases run the game in-process on texts held
// in memory; a sample of each goes through the real binary. A seeded case names its seed when it
// fails, and the seed alone reproduces it.

#include <cstddef>
#include <string>

#include "support/play_in_process.h"
#include "world/story.h"

namespace derelict {

// The name the game gives its story file in messages.
inline const std::string STORY_NAME = "Display.txt";

// The first edition of the shipped story, kept unchanged for the tests: tests/stories/first_edition.txt.
std::string shippedStory();

// The input of the walkthrough tests/walkthroughs/NAME.in.
std::string walkthroughInput(const std::string& name);

// The offset at which line `number` (from 1) of `text` begins.
size_t lineStart(const std::string& text, size_t number);

// Expects a refusal: status 1, nothing on standard output, and one line on standard error of the
// form "Display.txt:LINE: message" whose LINE exists in a story text of `storyLines` lines.
void expectRefused(const Played& p, size_t storyLines);

// Expects a game that ran to its end: status 0, the farewell's final pause last on standard output,
// or the introduction's pause when the input ended or said "exit" there.
void expectPlayedToTheEnd(const Played& p);

// The small story of the transcripts with an exit north to a room that says so.
Story storyWithNorthRoom();

// A text for the story of `size` bytes (at least word.size() + 1): copies of `word`, each
// followed by a space, the last one lengthened to fill the size.
std::string wordsOf(size_t size, const std::string& word);

}  // namespace derelict

#endif  // DERELICT_TESTS_ROBUSTNESS_ROBUSTNESS_H_

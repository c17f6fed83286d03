/*
 * Shared helpers for the robustness tests. They read the shipped story and walkthrough inputs from
 * the test data, find where a line starts in a story's text, and build a small story with a north
 * room or word-filled texts of an exact size. They also check how a game run ended. expectRefused
 * checks that a load refusal is a single line naming the story and a line. expectPlayedToTheEnd
 * accepts only a farewell or input that ran out at the introduction, and allows nothing on
 * standard error but stack-full messages.
 */
#include "robustness/robustness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "support/run_program.h"
#include "transcripts/game_text.h"

namespace derelict {

namespace {

// The game may write this pair any number of times, once for each push it refuses, so it is
// stripped in a loop.
const std::string STACK_FULL =
    "*** Stack is full -- can't add new value ***\n"
    "Must increase value of STACK_CAPACITY in Stack\n";

// The standard error of a game that ran: only the stack's refusals of pushes onto a full pack.
void expectOnlyStackRefusals(const std::string& err) {
  std::string rest = err;
  while (rest.compare(0, STACK_FULL.size(), STACK_FULL) == 0) rest.erase(0, STACK_FULL.size());
  EXPECT_EQ(rest, "") << "unexpected standard error";
}

}  // namespace

std::string shippedStory() { return readFile(testDataPath("stories/first_edition.txt")); }

std::string walkthroughInput(const std::string& name) {
  return readFile(testDataPath("walkthroughs/" + name + ".in"));
}

size_t lineStart(const std::string& text, size_t number) {
  size_t pos = 0;
  for (size_t line = 1; line < number; ++line) {
    pos = text.find('\n', pos);
    if (pos == std::string::npos) return text.size();
    ++pos;
  }
  return pos;
}

void expectRefused(const Played& p, size_t storyLines) {
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(p.out, "");
  const std::string& err = p.err;
  ASSERT_GT(err.size(), STORY_NAME.size() + 1) << err;
  ASSERT_EQ(err.compare(0, STORY_NAME.size() + 1, STORY_NAME + ":"), 0) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line ended by a line feed: " << err;
  size_t pos = STORY_NAME.size() + 1;
  size_t line = 0;
  const size_t digits = pos;
  // Parses the digits after "story:" one at a time. There must be at least one digit, and the
  // number must lie between 1 and one past the story's line count, with ": " after it.
  while (pos < err.size() && err[pos] >= '0' && err[pos] <= '9') {
    line = line * 10 + static_cast<size_t>(err[pos] - '0');
    ++pos;
  }
  ASSERT_GT(pos, digits) << "the message names a line: " << err;
  EXPECT_GE(line, 1u) << err;
  EXPECT_LE(line, storyLines + 1) << err;
  ASSERT_LT(pos + 2, err.size()) << err;
  EXPECT_EQ(err.substr(pos, 2), ": ") << err;
}

void expectPlayedToTheEnd(const Played& p) {
  EXPECT_EQ(p.status, 0);
  // A stream that ends before the final pause has its line closes the open prompt.
  std::string_view out = p.out;
  if (out.ends_with(game_text::END_OF_INPUT)) out.remove_suffix(game_text::END_OF_INPUT.size());
  const bool ended = out.ends_with(game_text::FAREWELL);
  // A continue prompt that appears only once and ends the output means the input ran out at the
  // introduction's pause, before any command.
  const bool leftAtIntroduction =
      out.ends_with(game_text::CONTINUE_PROMPT) &&
      out.find(game_text::CONTINUE_PROMPT) == out.size() - game_text::CONTINUE_PROMPT.size();
  EXPECT_TRUE(ended || leftAtIntroduction)
      << "output ends with: " << p.out.substr(p.out.size() - std::min<size_t>(p.out.size(), 200));
  expectOnlyStackRefusals(p.err);
}

Story storyWithNorthRoom() {
  Story story = game_text::smallStory();
  story.rooms[2][3].exitNorth = true;
  story.rooms[2][2].description = "North room. ";
  return story;
}

std::string wordsOf(size_t size, const std::string& word) {
  std::string text;
  while (text.size() + word.size() + 1 <= size) text += word + " ";
  // Pads the last word with w's just before its blank, so the text is exactly `size` bytes and
  // still ends in a blank. Example: size 11 with "ab" fits three "ab " (9 bytes), and the result
  // is "ab ab abww ".
  text.insert(text.size() - 1, size - text.size(), 'w');
  return text;
}

}  // namespace derelict

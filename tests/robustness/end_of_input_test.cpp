// The end of the input at every read of a playthrough, and reads that fail: the game ends as if
// "exit" had been typed, having written exactly what the whole playthrough writes up to there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <ios>
#include <istream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/line_reader.h"
#include "robustness/robustness.h"
#include "support/run_program.h"
#include "transcripts/game_text.h"

namespace derelict {

namespace {

// Serves `text` and then, like a file buffer whose read fails, throws instead of ending.
class FailingStream : public std::streambuf {
 public:
  explicit FailingStream(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

std::vector<std::string> splitLines(const std::string& input) {
  std::vector<std::string> lines;
  std::istringstream in(input);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string firstLines(const std::vector<std::string>& lines, size_t k) {
  std::string input;
  for (size_t i = 0; i < k; ++i) input += lines[i] + "\n";
  return input;
}

class EndOfInput : public testing::TestWithParam<const char*> {};

// Cut after its first k lines, a playthrough ends as if "exit" followed: at the introduction's
// pause at once, at a command prompt with the "\n" and the farewell, at the final pause quietly;
// then one line end closes the prompt left open. Up to there the game wrote exactly what the
// whole playthrough writes.
TEST_P(EndOfInput, APlaythroughCutAfterAnyLineEndsCleanly) {
  const std::string story = shippedStory();
  const std::vector<std::string> lines = splitLines(walkthroughInput(GetParam()));
  const Played whole = play(story, firstLines(lines, lines.size()));
  ASSERT_EQ(whole.status, 0);
  ASSERT_EQ(whole.out, readFile(testDataPath(std::string("walkthroughs/") + GetParam() + ".out")));
  const std::string exitTail = "\n" + game_text::FAREWELL;
  size_t lastPlayed = 0;
  for (size_t k = 0; k <= lines.size(); ++k) {
    SCOPED_TRACE("input cut after " + std::to_string(k) + " lines");
    const std::string input = firstLines(lines, k);
    const Played p = play(story, input);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.err, "");
    if (k == lines.size()) {
      EXPECT_EQ(p.out, whole.out);
      break;
    }
    ASSERT_TRUE(p.out.ends_with(game_text::END_OF_INPUT));
    const std::string body = p.out.substr(0, p.out.size() - game_text::END_OF_INPUT.size());
    // "exit" and a line for the final pause, wherever the input was cut, write the same.
    EXPECT_EQ(body, play(story, input + "exit\n\n").out);
    if (k == 0) {
      EXPECT_TRUE(body.ends_with(game_text::CONTINUE_PROMPT));
      EXPECT_TRUE(whole.out.starts_with(body));
    } else if (body != whole.out) {
      ASSERT_TRUE(body.ends_with(exitTail));
      const std::string played = body.substr(0, body.size() - exitTail.size());
      EXPECT_TRUE(whole.out.starts_with(played));
      EXPECT_GT(played.size(), lastPlayed) << "every command line adds to the output";
      lastPlayed = played.size();
    }
    if (HasFailure()) return;
  }
}

TEST_P(EndOfInput, TheGameEndsAtASampleOfCutsAsItDoesInProcess) {
  const std::string story = shippedStory();
  const std::vector<std::string> lines = splitLines(walkthroughInput(GetParam()));
  for (const size_t k : {size_t{0}, size_t{1}, size_t{2}, lines.size() / 2, lines.size() - 1}) {
    SCOPED_TRACE("input cut after " + std::to_string(k) + " lines");
    const std::string input = firstLines(lines, k);
    const RunResult r = runGame(story, input);
    ASSERT_FALSE(r.timedOut);
    const Played inProcess = play(story, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, inProcess.out);
    EXPECT_EQ(r.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, EndOfInput,
                         testing::Values("win_look", "win_shoot", "death"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

TEST(ReadError, AFailingReadEndsTheLineAndThenTheInput) {
  FailingStream buffer("look\nhel");
  std::istream in(&buffer);
  InputLine line;
  ASSERT_TRUE(readInputLine(in, line));
  EXPECT_EQ(line.text, "look");
  ASSERT_TRUE(readInputLine(in, line));
  EXPECT_EQ(line.text, "hel");
  EXPECT_EQ(line.length, 3u);
  EXPECT_FALSE(readInputLine(in, line));
  EXPECT_EQ(line.text, "");
  EXPECT_TRUE(in.bad());
}

TEST(ReadError, AFailingReadOfTheInputCountsAsItsEnd) {
  const std::string story = storyText(storyWithNorthRoom());
  for (const char* input : {"", "\n", "\nnorth\n", "\nnorth\nlo"}) {
    SCOPED_TRACE(std::string("input before the failing read: ") + input);
    FailingStream buffer(input);
    std::istream in(&buffer);
    const Played failing = play(story, in);
    EXPECT_EQ(failing.status, 0);
    EXPECT_EQ(failing.out, play(story, input).out);
    EXPECT_EQ(failing.err, "");
  }
}

// Reading a directory fails; the game's standard input may be one.
TEST(ReadError, TheGameEndsWhenReadingItsStandardInputFails) {
  const std::string story = storyText(game_text::smallStory());
  const RunResult r = runProgram({"/bin/sh", "-c", "exec \"$0\" < .", gameBinary()}, story, "");
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Welcome aboard.\n\n" + game_text::CONTINUE_PROMPT + game_text::END_OF_INPUT);
  EXPECT_EQ(r.err, "");
}

}  // namespace

}  // namespace derelict

// Every cut and a seeded sample of one-byte changes of the shipped story: each is refused with
// one message that names a line the text has, or played to the end; a sample of each goes through
// the real binary and is answered as in-process.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "robustness/robustness.h"
#include "support/run_program.h"
#include "support/story_text.h"

namespace derelict {

namespace {

Played fromRun(const RunResult& r) { return {r.status, r.out, r.err}; }

size_t countLineFeeds(std::string_view text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The shipped story's text and the output of a full playthrough of it, to compare with.
struct Shipped {
  std::string text;
  std::string input;  // the playthrough that ends with look on the bridge
  Played whole;
  Story story;
  size_t endingTwoStart = 0;  // where the last line, ending line 2, begins
};

const Shipped& shipped() {
  static const Shipped s = [] {
    Shipped r;
    r.text = shippedStory();
    r.input = walkthroughInput("win_look");
    r.whole = play(r.text, r.input);
    LoadError error;
    EXPECT_TRUE(parseStory(STORY_NAME, r.text, r.story, error)) << error.message();
    r.endingTwoStart = lineStart(r.text, static_cast<size_t>(r.story.endingLines[1]));
    return r;
  }();
  return s;
}

TEST(StoryCuts, TheShippedStoryIsOneThatEveryCutTestRelatesTo) {
  const Shipped& s = shipped();
  ASSERT_EQ(s.whole.status, 0);
  EXPECT_EQ(s.whole.out, readFile(testDataPath("walkthroughs/win_look.out")));
  EXPECT_EQ(s.whole.err, "");
  // Ending line 2 is the file's last line, with a line feed after it.
  ASSERT_LT(s.endingTwoStart, s.text.size());
  EXPECT_EQ(s.text.back(), '\n');
  EXPECT_EQ(countLineFeeds(std::string_view(s.text).substr(s.endingTwoStart)), 1u);
  EXPECT_EQ(s.text.substr(s.endingTwoStart, s.story.endings[1].size()), s.story.endings[1]);
}

// A story cut anywhere before its last line lacks at least its last line and is refused; a cut
// within the last line is a story whose second ending is shorter, which plays like the whole.
TEST(StoryCuts, EveryCutOfTheShippedStoryPlaysAsTheWholeOrIsRefused) {
  const Shipped& s = shipped();
  const std::string whole = storyText(s.story);
  size_t accepted = 0;
  for (size_t cut = 0; cut <= s.text.size(); ++cut) {
    SCOPED_TRACE("story cut after " + std::to_string(cut) + " bytes");
    const std::string prefix = s.text.substr(0, cut);
    const Played p = play(prefix, s.input);
    if (cut <= s.endingTwoStart) {
      expectRefused(p, countLineFeeds(prefix));
      if (HasFailure()) return;
      continue;
    }
    ++accepted;
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.out, s.whole.out);
    Story loaded;
    LoadError error;
    ASSERT_TRUE(parseStory(STORY_NAME, prefix, loaded, error)) << error.message();
    Story expected = s.story;
    expected.endings[1] = s.story.endings[1].substr(0, cut - s.endingTwoStart);
    EXPECT_EQ(storyText(loaded), storyText(expected));
    if (HasFailure()) return;
  }
  EXPECT_EQ(accepted, s.text.size() - s.endingTwoStart);
}

TEST(StoryCuts, TheGameRefusesASampleOfCutsOfItsStoryFileAsItDoesInProcess) {
  const Shipped& s = shipped();
  std::vector<size_t> cuts = {
      0, 1, s.endingTwoStart - 1, s.endingTwoStart, s.endingTwoStart + 1, s.text.size() - 1};
  for (size_t cut = 97; cut < s.text.size(); cut += 331) cuts.push_back(cut);
  for (const size_t cut : cuts) {
    SCOPED_TRACE("story cut after " + std::to_string(cut) + " bytes");
    const std::string prefix = s.text.substr(0, cut);
    const RunResult r = runGame(prefix, s.input);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    const Played inProcess = play(prefix, s.input);
    EXPECT_EQ(r.status, inProcess.status);
    EXPECT_EQ(r.out, inProcess.out);
    EXPECT_EQ(r.err, inProcess.err);
    if (cut <= s.endingTwoStart) expectRefused(fromRun(r), countLineFeeds(prefix));
  }
}

// One-byte changes: position and byte from a seeded generator, the byte half of the time one
// that the story format gives a meaning to.
struct ByteChange {
  size_t position;
  char byte;
};

std::vector<ByteChange> byteChanges(uint64_t seed, size_t count, const std::string& text) {
  static const char MEANINGFUL[] = {'0',  '1',  ' ',  '2',  '9', '-',    '+',
                                    '\t', '\n', '\r', '\0', 'x', '\x7f', '\xff'};
  const std::string_view meaningful(MEANINGFUL, sizeof MEANINGFUL);
  std::mt19937_64 rng(seed);
  std::vector<ByteChange> changes;
  while (changes.size() < count) {
    const size_t position = rng() % text.size();
    const char byte =
        rng() % 2 == 0 ? meaningful[rng() % meaningful.size()] : static_cast<char>(rng() % 256);
    if (byte != text[position]) changes.push_back({position, byte});
  }
  return changes;
}

constexpr uint64_t BYTE_CHANGE_SEED = 20240611;

TEST(StoryByteChanges, EveryChangedStoryIsRefusedOrPlayedToTheEndAlike) {
  const Shipped& s = shipped();
  size_t refused = 0;
  for (const ByteChange& change : byteChanges(BYTE_CHANGE_SEED, 3000, s.text)) {
    SCOPED_TRACE("seed " + std::to_string(BYTE_CHANGE_SEED) + ": byte " +
                 std::to_string(change.position) + " set to " +
                 std::to_string(static_cast<unsigned char>(change.byte)));
    std::string text = s.text;
    text[change.position] = change.byte;
    const Played p = play(text, s.input);
    if (p.status == 1) {
      ++refused;
      expectRefused(p, countLineFeeds(text));
    } else {
      expectPlayedToTheEnd(p);
      EXPECT_EQ(p.err, "");
      const Played again = play(text, s.input);
      EXPECT_EQ(again.out, p.out);
    }
    if (HasFailure()) return;
  }
  // Both ways are taken: changed flags and numbers fail, changed letters in texts do not.
  EXPECT_GT(refused, 100u);
  EXPECT_LT(refused, 2900u);
}

TEST(StoryByteChanges, TheGameAnswersASampleOfChangedStoriesAsItDoesInProcess) {
  const Shipped& s = shipped();
  for (const ByteChange& change : byteChanges(BYTE_CHANGE_SEED + 1, 40, s.text)) {
    SCOPED_TRACE("seed " + std::to_string(BYTE_CHANGE_SEED + 1) + ": byte " +
                 std::to_string(change.position) + " set to " +
                 std::to_string(static_cast<unsigned char>(change.byte)));
    std::string text = s.text;
    text[change.position] = change.byte;
    const RunResult r = runGame(text, s.input);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    const Played inProcess = play(text, s.input);
    EXPECT_EQ(r.status, inProcess.status);
    EXPECT_EQ(r.out, inProcess.out);
    EXPECT_EQ(r.err, inProcess.err);
  }
}

}  // namespace

}  // namespace derelict

// Seeded random command streams: the same stream plays the same twice, its long lines are
// answered as if cut short, and the game ends in good order, also on a map with every passage
// open and something in every room.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "robustness/robustness.h"
#include "support/long_lines.h"
#include "support/run_program.h"
#include "support/story_text.h"
#include "transcripts/game_text.h"

namespace derelict {

namespace {

class CommandStream {
 public:
  explicit CommandStream(uint64_t seed) : rng_(seed) {}

  // A stream of `lines` lines of every kind; lines of 1 MiB only when `huge` is set.
  std::string make(size_t lines, bool huge) {
    std::string input = below(8) == 0 ? line(huge) : std::string();
    input += lineEnd();
    for (size_t i = 0; i < lines; ++i) input += line(huge) + lineEnd();
    if (below(4) == 0 && input.ends_with('\n')) input.pop_back();  // no line feed at the end
    return input;
  }

 private:
  uint64_t below(uint64_t n) { return rng_() % n; }

  std::string lineEnd() { return below(6) == 0 ? "\r\n" : "\n"; }

  std::string bytes(size_t n, bool lineFeeds) {
    std::string s;
    for (size_t i = 0; i < n; ++i) {
      char c = static_cast<char>(below(256));
      if (c == '\n' && !lineFeeds) c = '\r';
      s += c;
    }
    return s;
  }

  std::string command() {
    static const char* const COMMANDS[] = {
        "look",     "north",      "south",     "east",        "west",         "inventory",
        "help",     "shoot",      "take key",  "take medpac", "take rifle",   "use medpac",
        "use comm", "take",       "use",       "take book",   "take egg",     "take ",
        "use ",     "lookaround", "northward", "inven",       "shoot!",       "Look",
        " look",    "exit ",      "takekey",   "usemedpac",   "take magazine"};
    constexpr uint64_t COUNT = sizeof COMMANDS / sizeof COMMANDS[0];
    if (below(400) == 0) return "vorzk";
    if (below(5000) == 0) return "exit";
    return COMMANDS[below(COUNT)];
  }

  std::string line(bool huge) {
    switch (below(12)) {
      case 0:
        return bytes(below(40), below(3) == 0);
      case 1:
        return command() + bytes(below(8), false);
      case 2:
        return std::string(1 + below(3), '\r') + (below(2) ? command() : "");
      case 3:
        return below(2) ? "\t" + command() : command() + "\t";
      case 4:
        return std::string(below(100), ' ');
      case 5:
        return std::string(1 + below(4), '\0') + (below(2) ? command() : "");
      case 6:
        if (huge && below(40) == 0) return command() + std::string(1 << 20, 'q');
        return command() + bytes(250 + below(5000), false);
      default:
        return command();
    }
  }

  std::mt19937_64 rng_;
};

// For each seed: the same stream gives the same output twice, its long lines answer as if cut
// short, and the game ends in good order.
TEST(RandomCommands, SeededStreamsEndInGoodOrderAndAnswerAlike) {
  const std::string story = shippedStory();
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string input = CommandStream(seed).make(1500, seed % 8 == 0);
    const Played p = play(story, input);
    expectPlayedToTheEnd(p);
    EXPECT_EQ(play(story, input).out, p.out) << "same input, same output";
    const Played cut = play(story, cutLongLines(input));
    EXPECT_EQ(cut.out, p.out) << "long lines answer as if cut short";
    EXPECT_EQ(cut.err, p.err);
    if (HasFailure()) return;
  }
}

TEST(RandomCommands, VeryManyLinesEndInGoodOrder) {
  const std::string story = shippedStory();
  const uint64_t seed = 77;
  SCOPED_TRACE("seed " + std::to_string(seed));
  const std::string input = CommandStream(seed).make(200000, false);
  const Played p = play(story, input);
  expectPlayedToTheEnd(p);
  EXPECT_EQ(play(story, cutLongLines(input)).out, p.out);
}

TEST(RandomCommands, TheGameAnswersSeededStreamsAsItDoesInProcess) {
  const std::string story = shippedStory();
  for (uint64_t seed = 101; seed <= 106; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string input = CommandStream(seed).make(1500, seed == 106);
    const RunResult r = runGame(story, input);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    const Played inProcess = play(story, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, inProcess.out);
    EXPECT_EQ(r.err, inProcess.err);
  }
}

// On a map with every passage open, aliens everywhere and something in every room, random
// streams reach every room and every action.
TEST(RandomCommands, SeededStreamsOnAnOpenMapFullOfThingsEndInGoodOrder) {
  Story full = game_text::smallStory();
  openAllPassages(full);
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& r = full.rooms[x][y];
      r.hasAlien = (x + y) % 3 != 0;
      r.alienHealth = (x * 7 + y * 3) % 14;
      r.hasKey = r.hasMedpac = r.hasRifle = r.hasCommStation = true;
      r.keyNorth = r.keySouth = r.keyEast = r.keyWest = (x + y) % 4;
      r.lookText = "Look " + std::to_string(x) + std::to_string(y) + ". ";
      r.commText = "Comm " + std::to_string(x) + std::to_string(y) + ". ";
    }
  }
  const std::string story = storyText(full);
  for (uint64_t seed = 201; seed <= 220; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string input = CommandStream(seed).make(1500, false);
    const Played p = play(story, input);
    expectPlayedToTheEnd(p);
    EXPECT_EQ(play(story, cutLongLines(input)).out, p.out);
    if (HasFailure()) return;
  }
}

}  // namespace

}  // namespace derelict

// Lines of any length, up to billions of bytes: the reader keeps only their first bytes, and the
// game answers them exactly, in bounded memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <limits>
#include <string>
#include <utility>

#include "console/line_reader.h"
#include "robustness/robustness.h"
#include "support/run_program.h"
#include "support/story_text.h"
#include "transcripts/game_text.h"
#include "transcripts/room_text.h"

namespace derelict {

namespace {

// Byte-by-byte loops cost ten times as much under the sanitizers or without optimisation; the
// tests that read billions of bytes then read fewer, which shows the same bounded memory.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
constexpr bool SLOW_BUILD = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool SLOW_BUILD = true;
#else
constexpr bool SLOW_BUILD = false;
#endif
#else
constexpr bool SLOW_BUILD = false;
#endif

// A stream of `prefix`, then `count` copies of `fill`, then `suffix`, served from one small
// buffer: however long it is, it is never held in memory.
class GeneratedStream : public std::streambuf {
 public:
  GeneratedStream(std::string prefix, uint64_t count, char fill, std::string suffix)
      : prefix_(std::move(prefix)),
        count_(count),
        fill_(1 << 16, fill),
        suffix_(std::move(suffix)) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    while (stage_ < 3) {
      const int stage = stage_++;
      if (stage == 0 && !prefix_.empty()) {
        setg(prefix_.data(), prefix_.data(), prefix_.data() + prefix_.size());
      } else if (stage == 1 && count_ > 0) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(count_, fill_.size()));
        count_ -= n;
        if (count_ > 0) --stage_;  // more copies of `fill` to come
        setg(fill_.data(), fill_.data(), fill_.data() + n);
      } else if (stage == 2 && !suffix_.empty()) {
        setg(suffix_.data(), suffix_.data(), suffix_.data() + suffix_.size());
      } else {
        continue;
      }
      return traits_type::to_int_type(*gptr());
    }
    return traits_type::eof();
  }

 private:
  std::string prefix_;
  uint64_t count_;
  std::string fill_;
  std::string suffix_;
  int stage_ = 0;
};

TEST(LongLines, ReadingALineOfAnyLengthKeepsOnlyItsFirstBytes) {
  static_assert(std::numeric_limits<decltype(InputLine::length)>::max() >= (uint64_t{1} << 62),
                "the length of any line that can be fed is counted exactly");
  const uint64_t length = SLOW_BUILD ? (uint64_t{1} << 26) : (uint64_t{1} << 30);
  GeneratedStream generated("take ", length - 5, 'k', "\r\nnext");
  std::istream in(&generated);
  InputLine line;
  ASSERT_TRUE(readInputLine(in, line));
  EXPECT_EQ(line.length, length);
  EXPECT_EQ(line.text, "take " + std::string(INPUT_KEPT - 5, 'k'));
  EXPECT_LE(line.text.capacity(), 4 * INPUT_KEPT) << "the kept part stays small";
  ASSERT_TRUE(readInputLine(in, line));
  EXPECT_EQ(line.text, "next");
  EXPECT_EQ(line.length, 4u);
  EXPECT_FALSE(readInputLine(in, line));
}

TEST(LongLines, AGeneratedLineOfAnyLengthIsAnsweredExactly) {
  const uint64_t length = SLOW_BUILD ? (uint64_t{1} << 25) : (uint64_t{1} << 27);
  const std::string story = storyText(storyWithNorthRoom());
  struct Case {
    std::string start;
    std::string reply;
  };
  const Case cases[] = {
      {"north", "North room.\n\n"},
      {"take key", room_text::CANNOT_TAKE},
      {"take magazine", room_text::CANNOT_TAKE},
      {"use ", room_text::CANNOT_USE},
      {"exit", game_text::NOT_VALID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("a line of " + std::to_string(length) + " bytes beginning with " + c.start);
    GeneratedStream generated("\n" + c.start, length - c.start.size(), 'y', "\nexit\n\n");
    std::istream in(&generated);
    const Played p = play(story, in);
    EXPECT_EQ(p.status, 0);
    EXPECT_EQ(p.out, game_text::gameOutput(game_text::START_ARRIVAL + "\n" + c.reply + "\n"));
    EXPECT_EQ(p.err, "");
  }
}

TEST(LongLines, TheGameAnswersALineOfTensOfMebibytesExactly) {
  const std::string story = storyText(storyWithNorthRoom());
  const std::string longLine = "north" + std::string(40 << 20, 'z');
  const RunResult r = runGame(story, "\n" + longLine + "\r\ninventory\nexit\n\n", 120);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            game_text::gameOutput(game_text::START_ARRIVAL + "\nNorth room.\n\n\n" +
                                  room_text::inventoryReport(0, 1, "blaster pistol") + "\n"));
  EXPECT_EQ(r.err, "");
}

}  // namespace

}  // namespace derelict

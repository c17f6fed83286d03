#include "console/line_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "console/fd_input.h"
#include "support/file_holding.h"

namespace derelict {

namespace {

struct Line {
  std::string text;
  uint64_t length;
  bool operator==(const Line&) const = default;
};

// Reads `in` to its end and returns every line read; checks that the read after the last line,
// and one more after that, return false and leave the line empty.
std::vector<Line> readAll(std::istream& in) {
  InputLine line;
  std::vector<Line> lines;
  while (readInputLine(in, line)) {
    lines.push_back({line.text, line.length});
    if (lines.size() > 1000) break;  // a reader that never ends
  }
  EXPECT_EQ(line.text, "");
  EXPECT_EQ(line.length, 0u);
  EXPECT_FALSE(readInputLine(in, line));
  return lines;
}

void expectLines(const std::string& input, const std::vector<Line>& expected) {
  SCOPED_TRACE("input: \"" + input.substr(0, 40) + "\"");
  std::istringstream in(input);
  const std::vector<Line> lines = readAll(in);
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    EXPECT_EQ(lines[i].text, expected[i].text);
    EXPECT_EQ(lines[i].length, expected[i].length);
  }
}

TEST(ReadInputLine, ReadsLinesUpToTheLineFeedWithoutIt) {
  expectLines("look\nexit\n", {{"look", 4}, {"exit", 4}});
  expectLines("\n\n", {{"", 0}, {"", 0}});
  expectLines(" take key \n", {{" take key ", 10}});
}

TEST(ReadInputLine, DropsOnlyTheCarriageReturnRightBeforeTheLineFeed) {
  expectLines("look\r\nexit\r\n", {{"look", 4}, {"exit", 4}});
  expectLines("\r\n", {{"", 0}});
  expectLines("a\rb\n", {{"a\rb", 3}});
  expectLines("exit\r\r\n", {{"exit\r", 5}});
  expectLines("\r\r\n", {{"\r", 1}});
  expectLines("\rlook\n", {{"\rlook", 5}});
}

TEST(ReadInputLine, ALastLineWithoutALineFeedIsWhole) {
  expectLines("exit", {{"exit", 4}});
  expectLines("look\nhelp", {{"look", 4}, {"help", 4}});
  // Without a line feed after it, a carriage return is not a line end.
  expectLines("exit\r", {{"exit\r", 5}});
}

TEST(ReadInputLine, TheEndOfTheInputBeforeAnyByteIsNoLine) { expectLines("", {}); }

TEST(ReadInputLine, ALongLineKeepsItsFirstBytesAndCountsItsFullLength) {
  ASSERT_EQ(INPUT_KEPT, 256u);
  const std::string head(INPUT_KEPT, 'x');
  expectLines(head + "\nnext\n", {{head, 256}, {"next", 4}});
  expectLines(head + "y\nnext\n", {{head, 257}, {"next", 4}});
  expectLines("take " + std::string(995, 'k') + "\r\nnext",
              {{"take " + std::string(251, 'k'), 1000}, {"next", 4}});
  expectLines(std::string(100000, 'z'), {{std::string(256, 'z'), 100000}});
}

// `n` bytes that are neither a line feed nor a carriage return.
std::string filler(size_t n) { return std::string(n, 'x'); }

// Standard input is read through an FdInputBuffer, whose lines readInputLine finds in the
// buffered bytes; any other stream buffer is read a byte at a time. Both must give the same
// lines, also where a line, or its carriage return and line feed, straddle two blocks read.
TEST(ReadInputLine, AFileDescriptorGivesTheSameLinesAsAnyOtherStreamBuffer) {
  const size_t BLOCK = 65536;
  const std::string inputs[] = {
      "",
      "\n",
      "look\nnorth\n",
      "look\r\nnorth\r\n\r\n",
      "a\rb\n\r\r\n\rc\n",
      "no line feed at the end",
      "a carriage return at the end\r",
      "\n\r",
      filler(INPUT_KEPT) + "\r\n" + filler(INPUT_KEPT - 1) + "\r\n" + filler(INPUT_KEPT + 1) +
          "\r\n",
      filler(BLOCK - 1) + "\r\nlook\n",
      filler(BLOCK - 2) + "\r\nlook\n",
      filler(BLOCK) + "\r\nlook\n",
      filler(BLOCK - 1) + "\r",
      filler(3 * BLOCK + 17) + "\nshoot\r\n" + filler(BLOCK) + "\n",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE("input of " + std::to_string(input.size()) + " bytes: \"" + input.substr(0, 30) +
                 "\"");
    std::istringstream reference(input);
    const std::vector<Line> expected = readAll(reference);
    const int fd = fileHolding(input);
    FdInputBuffer buffer(fd);
    std::istream in(&buffer);
    const std::vector<Line> lines = readAll(in);
    ::close(fd);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      EXPECT_EQ(lines[i].length, expected[i].length);
      EXPECT_EQ(lines[i].text, expected[i].text);
    }
  }
}

TEST(ReadInputLine, ALongLineKeepsItsFirstBytesAndCountsItsFullLengthAcrossBlocks) {
  const std::string input = "take " + filler(200000) + "\r\nlook\n";
  const int fd = fileHolding(input);
  FdInputBuffer buffer(fd);
  std::istream in(&buffer);
  const std::vector<Line> lines = readAll(in);
  ::close(fd);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, input.substr(0, INPUT_KEPT));
  EXPECT_EQ(lines[0].length, 200005u);
  EXPECT_EQ(lines[1], (Line{"look", 4}));
}

// An input that ends before any byte (an empty pipe, file or string) ends in end of file: the
// stream is not bad, for the game takes a bad stream as a failed read.
TEST(ReadInputLine, AnEmptyInputEndsInEndOfFileNotABadStream) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[1]);
  const int emptyFile = fileHolding("");
  for (const int fd : {fds[0], emptyFile}) {
    SCOPED_TRACE(fd == emptyFile ? "an empty file" : "an empty pipe");
    FdInputBuffer buffer(fd);
    std::istream in(&buffer);
    InputLine line;
    EXPECT_FALSE(readInputLine(in, line));
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.bad());
    EXPECT_EQ(buffer.errorNumber(), 0);
    EXPECT_EQ(line.text, "");
    EXPECT_EQ(line.length, 0u);
    ::close(fd);
  }
  std::istringstream in("");
  InputLine line;
  EXPECT_FALSE(readInputLine(in, line));
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.bad());
}

TEST(ReadInputLine, AFailingReadOfADescriptorEndsTheInputAndLeavesTheStreamBad) {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  FdInputBuffer buffer(fd);
  std::istream in(&buffer);
  InputLine line;
  EXPECT_FALSE(readInputLine(in, line));
  EXPECT_TRUE(in.bad());
  EXPECT_EQ(line.text, "");
  EXPECT_EQ(line.length, 0u);
  ::close(fd);
}

}  // namespace

}  // namespace derelict

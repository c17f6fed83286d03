/*
 * Tests printWrapped in its stream and console forms, comparing the two on every text. Table cases
 * pin down where lines break: at the rightmost space in reach, never at tabs, cut at 79 when no
 * space is in reach, and never past the end of a view. Recording buffers check that each piece is
 * flushed before the next and that a failed stream gets nothing. A mark recorder places the
 * console's marks among the printed bytes.
 */
#include "support/wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace derelict {

namespace {

// What printWrapped prints for `text`; the stream and the console versions must agree.
std::string wrapped(std::string_view text) {
  std::ostringstream out;
  printWrapped(out, text);
  std::ostringstream consoleOut;
  std::ostringstream consoleErr;
  Console console(consoleOut, consoleErr);
  printWrapped(console, text);
  // The console form must match the stream form byte for byte, so every case tests both.
  EXPECT_EQ(consoleOut.str(), out.str()) << "printed through the console";
  return out.str();
}

std::string run(char c, size_t count) { return std::string(count, c); }

// A text of `length` characters 'x' with spaces at `spaces`.
std::string withSpaces(size_t length, const std::vector<size_t>& spaces) {
  std::string text(length, 'x');
  // Each position must be below `length`.
  for (size_t at : spaces) text[at] = ' ';
  return text;
}

struct Case {
  std::string name;
  std::string text;
  std::string expected;
};

void expectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrapped(c.text), c.expected);
  }
}

TEST(PrintWrapped, BreaksAtTheRightmostSpaceWithinTheNext79Characters) {
  // Spaces at 40, 78 and 99 of 100 characters. The first piece searches positions 1 to 79, finds
  // 78, prints 78 characters and resumes at 79. The 21 left find the space at 99 and print 20,
  // ending at 100.
  const std::string worked = withSpaces(100, {40, 78, 99});
  expectCases({
      {"one short line", "Hello world. ", "Hello world.\n\n"},
      {"inner spaces stay", "one two  three ", "one two  three\n\n"},
      {"the worked example: 78 characters, then 20", worked,
       run('x', 40) + " " + run('x', 37) + "\n\n" + run('x', 20) + "\n\n"},
      {"the rightmost of several spaces in reach",
       run('a', 30) + " " + run('b', 30) + " " + run('c', 30) + " ",
       run('a', 30) + " " + run('b', 30) + "\n\n" + run('c', 30) + "\n\n"},
      {"a space at position 79 gives a line of 79", run('b', 79) + " cc ",
       run('b', 79) + "\n\ncc\n\n"},
      {"a space at position 80 is out of reach of the first piece",
       run('a', 10) + " " + run('b', 69) + " cc ",
       run('a', 10) + "\n\n" + run('b', 69) + " cc\n\n"},
      {"three pieces", run('a', 70) + " " + run('b', 70) + " " + run('c', 70) + " ",
       run('a', 70) + "\n\n" + run('b', 70) + "\n\n" + run('c', 70) + "\n\n"},
  });
}

TEST(PrintWrapped, TheFinalSpaceIsNeverPrinted) {
  // In "a " the space at position 1 is found, one character printed, and the next start, 2, is the
  // end.
  expectCases({
      {"empty text prints nothing", "", ""},
      {"two characters", "a ", "a\n\n"},
      {"79 characters ending in a space", run('a', 78) + " ", run('a', 78) + "\n\n"},
      {"80 characters ending in a space", run('a', 79) + " ", run('a', 79) + "\n\n"},
      {"80 characters with inner spaces", run('a', 40) + " " + run('b', 38) + " ",
       run('a', 40) + " " + run('b', 38) + "\n\n"},
  });
}

TEST(PrintWrapped, TwoSpacesLeaveOneAtTheEdgeOfALine) {
  // The break takes the rightmost space in reach and the other space stays. After 79 letters the
  // space at 80 opens the next line. After 78 letters the space at 78 ends the line.
  expectCases({
      {"break on the first of two: the next line begins with a space", run('a', 79) + "  b ",
       run('a', 79) + "\n\n b\n\n"},
      {"break on the second of two: the line ends with a space", run('a', 78) + "  b ",
       run('a', 78) + " \n\nb\n\n"},
      {"a text ending in two spaces", "ab  ", "ab \n\n"},
  });
}

TEST(PrintWrapped, OnlyTheSpaceBreaksALine) {
  expectCases({
      {"a tab is printed like a letter", "one\ttwo ", "one\ttwo\n\n"},
      // Were the tab a break, the first line would be the 50 characters before it.
      {"a tab never ends a line", run('x', 50) + "\t" + run('y', 40) + " ",
       run('x', 50) + "\t" + run('y', 28) + "\n\n" + run('y', 12) + "\n\n"},
      {"a newline byte is printed like a letter", "a\nb ", "a\nb\n\n"},
  });
}

TEST(PrintWrapped, WithoutASpaceInReachPrintsTheRestOr79Characters) {
  // A lone space leaves no position 1 to search, so it prints whole as the rest. In two spaces the
  // second is found at 1. A word of 200 gives 79, 79 and 42.
  expectCases({
      {"no space at all", "abc", "abc\n\n"},
      {"no final space", "aaa bbb", "aaa\n\nbbb\n\n"},
      {"79 characters without a space", run('w', 79), run('w', 79) + "\n\n"},
      {"80 characters without a space", run('w', 80), run('w', 79) + "\n\nw\n\n"},
      {"a word of 200 characters", run('z', 200),
       run('z', 79) + "\n\n" + run('z', 79) + "\n\n" + run('z', 42) + "\n\n"},
      {"a word of 200 characters, then more words", run('z', 200) + " tail end ",
       run('z', 79) + "\n\n" + run('z', 79) + "\n\n" + run('z', 42) + " tail end\n\n"},
      // Each piece looks for its own break: a later piece without a space in reach is cut at 79
      // even though the first one broke at a space.
      {"a first piece broken at a space, then a word of 100 characters",
       "aaa " + run('z', 100) + " end ",
       "aaa\n\n" + run('z', 79) + "\n\n" + run('z', 21) + " end\n\n"},
      {"a full first piece broken at a space, then a word of 90 characters",
       run('a', 78) + " " + run('z', 90),
       run('a', 78) + "\n\n" + run('z', 79) + "\n\n" + run('z', 11) + "\n\n"},
      {"a single space", " ", " \n\n"},
      {"two spaces", "  ", " \n\n"},
      {"ending in two spaces with the break on the first", run('a', 79) + "  ",
       run('a', 79) + "\n\n \n\n"},
  });
}

TEST(PrintWrapped, ReadsNothingBeyondTheEndOfTheText) {
  // The view is "ab cd". Its space at 2 gives "ab", then "cd" prints whole, since the space at 5
  // lies just past the view.
  const std::string buffer = "ab cd ef ";
  // Were the space after "cd" seen, "ab cd" would be one line.
  EXPECT_EQ(wrapped(std::string_view(buffer).substr(0, 5)), "ab\n\ncd\n\n");
}

// Records what the stream had received each time it was flushed.
class FlushRecorder : public std::stringbuf {
 public:
  std::vector<std::string> flushed;

 protected:
  int sync() override {
    flushed.push_back(str());
    return std::stringbuf::sync();
  }
};

TEST(PrintWrapped, FlushesEachPieceBeforeTheNext) {
  for (const bool throughConsole : {false, true}) {
    SCOPED_TRACE(throughConsole ? "through the console" : "to the stream");
    FlushRecorder buffer;
    std::ostream out(&buffer);
    std::ostringstream err;
    Console console(out, err);
    const std::string text = run('a', 50) + " " + run('b', 50) + " ";
    if (throughConsole) {
      printWrapped(console, text);
    } else {
      printWrapped(out, text);
    }
    const std::string first = run('a', 50) + "\n\n";
    const std::string both = first + run('b', 50) + "\n\n";
    // Finding the first piece alone among the snapshots shows a flush came before any of the
    // second piece.
    EXPECT_NE(std::find(buffer.flushed.begin(), buffer.flushed.end(), first), buffer.flushed.end());
    ASSERT_FALSE(buffer.flushed.empty());
    // The last flush came after the second piece, so nothing was left waiting.
    EXPECT_EQ(buffer.flushed.back(), both);
    EXPECT_EQ(buffer.str(), both);
  }
}

// A stream that has failed takes nothing more, whatever the text: not a byte, not a flush.
TEST(PrintWrapped, AStreamAlreadyInErrorGetsNothing) {
  // Both a failed and a bad stream must stop every byte and every flush, through either form.
  for (const std::ios::iostate state : {std::ios::failbit, std::ios::badbit}) {
    SCOPED_TRACE(state == std::ios::failbit ? "failed" : "bad");
    for (const bool throughConsole : {false, true}) {
      SCOPED_TRACE(throughConsole ? "through the console" : "to the stream");
      FlushRecorder buffer;
      std::ostream out(&buffer);
      std::ostringstream err;
      Console console(out, err);
      out.setstate(state);
      // Spaces and a long word mean several pieces and a cut would be written were the stream
      // accepted.
      const std::string text = run('a', 50) + " " + run('b', 50) + " " + run('c', 200);
      if (throughConsole) {
        printWrapped(console, text);
      } else {
        printWrapped(out, text);
      }
      EXPECT_EQ(buffer.str(), "");
      EXPECT_TRUE(buffer.flushed.empty());
      EXPECT_EQ(err.str(), "");
    }
  }
}

// Writes each mark into the text the console has written so far, as "<", "|" and ">", so that a
// case shows the marks where they stand among the bytes.
class MarkRecorder : public TextMarks {
 public:
  explicit MarkRecorder(std::ostringstream& out) : out_(out) {}
  std::string shown;

  void mark(TextMark mark) override {
    // Takes the bytes written since the last mark, then adds the mark's sign, so signs stand among
    // the bytes where they fell.
    const std::string written = out_.str();
    shown += written.substr(taken_);
    taken_ = written.size();
    shown += mark == TextMark::WRAPPED_START ? "<" : mark == TextMark::BROKEN_WORD ? "|" : ">";
  }

 private:
  std::ostringstream& out_;
  size_t taken_ = 0;
};

TEST(PrintWrapped, TellsTheConsolesMarksWhereTheTextStandsAndWhereAWordBreaks) {
  // A cut word's mark comes right after its piece, before the "\n\n". An empty text still gets its
  // start and end marks.
  const std::vector<Case> cases = {
      {"one line", "Hello world. ", "<Hello world.\n\n>"},
      {"breaks at spaces are not marked", run('a', 70) + " " + run('b', 20) + " ",
       "<" + run('a', 70) + "\n\n" + run('b', 20) + "\n\n>"},
      {"a word cut at 79", run('z', 100) + " end ",
       "<" + run('z', 79) + "|\n\n" + run('z', 21) + " end\n\n>"},
      {"an empty text", "", "<>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    std::ostringstream err;
    Console console(out, err);
    MarkRecorder marks(out);
    // The recorder reads the console's own output stream, so its signs line up with the console's
    // bytes.
    console.setMarks(&marks);
    console.write("before ");
    printWrapped(console, c.text);
    console.write("after");
    EXPECT_EQ(marks.shown, "before " + c.expected);
    // The marks add no bytes: the output is the plain wrapped text between the two writes.
    EXPECT_EQ(out.str(), "before " + wrapped(c.text) + "after") << "the bytes are unchanged";
  }
}

}  // namespace

}  // namespace derelict

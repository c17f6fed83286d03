#include "support/fd_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ostream>
#include <sstream>
#include <string>

#include "support/console.h"

namespace derelict {

namespace {

// A pipe whose read end can be drained without blocking.
class Pipe {
 public:
  Pipe() {
    EXPECT_EQ(pipe(fds_), 0);
    fcntl(fds_[0], F_SETFL, O_NONBLOCK);
    fcntl(fds_[1], F_SETPIPE_SZ, 1 << 20);
  }
  ~Pipe() {
    close(fds_[0]);
    if (fds_[1] >= 0) close(fds_[1]);
  }
  int writeEnd() const { return fds_[1]; }
  void closeReadEnd() {
    close(fds_[0]);
    fds_[0] = open("/dev/null", O_RDONLY);
  }
  // Everything written so far.
  std::string drain() {
    std::string text;
    char buffer[65536];
    ssize_t n;
    while ((n = read(fds_[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
    return text;
  }

 private:
  int fds_[2];
};

TEST(FdOutputBuffer, HoldsTextUntilFlushThenWritesItInOrder) {
  Pipe pipe;
  FdOutputBuffer buffer(pipe.writeEnd());
  std::ostream out(&buffer);
  out << "Health: " << 13 << '\n';
  EXPECT_EQ(pipe.drain(), "");
  out.flush();
  EXPECT_EQ(pipe.drain(), "Health: 13\n");
  out << "Press enter ";
  out.flush();
  EXPECT_EQ(pipe.drain(), "Press enter ");
}

TEST(FdOutputBuffer, TextsLargerThanTheBufferKeepTheirOrder) {
  Pipe pipe;
  std::string expected;
  {
    FdOutputBuffer buffer(pipe.writeEnd());
    std::ostream out(&buffer);
    for (const size_t size : {size_t{10}, size_t{8000}, size_t{300}, size_t{50000}, size_t{1}}) {
      const std::string text(size, static_cast<char>('a' + size % 26));
      out << text;
      expected += text;
    }
    out.put('!');
    expected += '!';
  }  // the buffer writes out what is left when it goes
  EXPECT_EQ(pipe.drain(), expected);
}

// The buffer's capacity, as the tests see it: 8 KiB.
constexpr size_t CAPACITY = 8192;

TEST(FdOutputBuffer, ACharacterPutIntoAFullBufferFollowsWhatFilledIt) {
  Pipe pipe;
  FdOutputBuffer buffer(pipe.writeEnd());
  const std::string full(CAPACITY, 'f');
  ASSERT_EQ(buffer.sputn(full.data(), static_cast<std::streamsize>(full.size())),
            static_cast<std::streamsize>(CAPACITY));
  EXPECT_EQ(pipe.drain(), "");  // exactly full, not yet written
  EXPECT_EQ(buffer.sputc('!'), '!');
  EXPECT_EQ(pipe.drain(), full);  // the full buffer leaves, the character stays behind
  EXPECT_EQ(buffer.sputc('?'), '?');
  EXPECT_EQ(buffer.pubsync(), 0);
  EXPECT_EQ(pipe.drain(), "!?");
  EXPECT_FALSE(buffer.failed());
}

// overflow() called as the stream library may call it, with the end of file for a character.
class OverflowCaller : public FdOutputBuffer {
 public:
  using FdOutputBuffer::FdOutputBuffer;
  using FdOutputBuffer::overflow;
};

TEST(FdOutputBuffer, OverflowWithTheEndOfFileWritesNoCharacter) {
  using Traits = std::streambuf::traits_type;
  Pipe pipe;
  OverflowCaller buffer(pipe.writeEnd());
  EXPECT_FALSE(Traits::eq_int_type(buffer.overflow(Traits::eof()), Traits::eof()));
  EXPECT_EQ(buffer.pubsync(), 0);
  EXPECT_EQ(pipe.drain(), "");  // nothing buffered, nothing written

  buffer.sputn("abc", 3);
  EXPECT_FALSE(Traits::eq_int_type(buffer.overflow(Traits::eof()), Traits::eof()));
  EXPECT_EQ(buffer.sputc('d'), 'd');
  EXPECT_EQ(buffer.pubsync(), 0);
  EXPECT_EQ(pipe.drain(), "abcd");  // what was buffered, in order, and no byte of its own
  EXPECT_FALSE(buffer.failed());
}

TEST(FdOutputBuffer, AClosedOutputFailsTheStreamWithoutStoppingTheProgram) {
  signal(SIGPIPE, SIG_IGN);  // a write to the closed pipe then fails with EPIPE
  Pipe pipe;
  pipe.closeReadEnd();
  FdOutputBuffer buffer(pipe.writeEnd());
  std::ostream out(&buffer);
  out << "lost" << std::flush;
  EXPECT_TRUE(out.bad());
}

// The console reaches an FdOutputBuffer without the stream's virtual calls; what it writes, and
// when the bytes leave, must not change.
TEST(FdOutputBuffer, AConsoleWritesThroughItAtEachFlushAndNeverBefore) {
  Pipe pipe;
  FdOutputBuffer buffer(pipe.writeEnd());
  std::ostream out(&buffer);
  std::ostringstream err;
  Console console(out, err);
  console.write("Health: ");
  console.write(-13);
  EXPECT_EQ(pipe.drain(), "");
  console.endLine();
  EXPECT_EQ(pipe.drain(), "Health: -13\n");
  const std::string large(3 * 8192 + 5, 'x');
  console.write("Press enter ");
  console.write(large);
  console.flush();
  EXPECT_EQ(pipe.drain(), "Press enter " + large);
  console.write("pending");
  console.error("stack full");
  EXPECT_EQ(pipe.drain(), "pending");
  EXPECT_EQ(err.str(), "stack full");
  EXPECT_FALSE(console.failed());
}

TEST(FdOutputBuffer, AConsoleOverAClosedOutputFailsAndWritesNothingMore) {
  signal(SIGPIPE, SIG_IGN);
  Pipe pipe;
  pipe.closeReadEnd();
  FdOutputBuffer buffer(pipe.writeEnd());
  std::ostream out(&buffer);
  std::ostringstream err;
  Console console(out, err);
  console.line("lost");
  EXPECT_TRUE(console.failed());
  EXPECT_EQ(buffer.errorNumber(), EPIPE);
  console.line("also lost");
  console.flush();
  EXPECT_TRUE(console.failed());
  EXPECT_TRUE(out.bad());
}

}  // namespace

}  // namespace derelict

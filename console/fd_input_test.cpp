#include "console/fd_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <istream>
#include <string>
#include <thread>

#include "support/file_holding.h"

namespace derelict {

namespace {

// Everything the stream yields, byte by byte.
std::string readThrough(std::istream& in) {
  std::string text;
  char c;
  while (in.get(c)) text += c;
  return text;
}

// A text of `size` bytes of lines of every length from 0 to 99.
std::string linesOfSize(size_t size) {
  std::string text;
  for (size_t n = 0; text.size() < size; n = (n + 1) % 100)
    text += std::string(n, 'a' + n % 26) + '\n';
  text.resize(size);
  return text;
}

TEST(FdInputBuffer, YieldsEveryByteInOrderAcrossRefills) {
  for (size_t size :
       {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{200000}}) {
    SCOPED_TRACE("size " + std::to_string(size));
    const std::string text = linesOfSize(size);
    const int fd = fileHolding(text);
    FdInputBuffer buffer(fd);
    std::istream in(&buffer);
    EXPECT_EQ(readThrough(in), text);
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(buffer.errorNumber(), 0);
    ::close(fd);
  }
}

TEST(FdInputBuffer, ConsumingBufferedBytesInPlaceSeesEveryByteOnce) {
  const std::string text = linesOfSize(150000);
  const int fd = fileHolding(text);
  FdInputBuffer buffer(fd);
  std::string seen;
  while (buffer.buffered().size() > 0 || buffer.refill()) {
    // Takes the bytes in uneven bites, so that bites straddle the ends of the blocks read.
    const std::string_view bytes = buffer.buffered();
    const size_t bite = std::min<size_t>(bytes.size(), 777);
    seen.append(bytes.substr(0, bite));
    buffer.consume(bite);
  }
  EXPECT_EQ(seen, text);
  EXPECT_FALSE(buffer.refill());
  ::close(fd);
}

// A pipe; the write end is fed by the test.
struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    ::close(fds[0]);
    if (fds[1] >= 0) ::close(fds[1]);
  }
  void writeAndClose(const std::string& text) {
    EXPECT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fds[1]);
    fds[1] = -1;
  }
  int fds[2];
};

std::atomic<int> signalsCaught{0};
void onSignal(int) { ++signalsCaught; }

TEST(FdInputBuffer, AReadInterruptedByASignalIsRepeated) {
  // Without SA_RESTART, a signal makes a blocked read(2) fail with EINTR.
  struct sigaction action {};
  action.sa_handler = onSignal;
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
  signalsCaught = 0;
  Pipe pipe;
  const pthread_t reader = ::pthread_self();
  std::thread writer([&] {
    for (int i = 0; i < 3; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      ::pthread_kill(reader, SIGUSR1);
      // Signals sent while one is still pending merge into one: each is caught before the next.
      while (signalsCaught <= i) std::this_thread::yield();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    pipe.writeAndClose("look\n");
  });
  FdInputBuffer buffer(pipe.fds[0]);
  std::istream in(&buffer);
  const std::string text = readThrough(in);
  writer.join();
  ::sigaction(SIGUSR1, &previous, nullptr);
  EXPECT_EQ(text, "look\n");
  EXPECT_EQ(signalsCaught, 3);
  EXPECT_EQ(buffer.errorNumber(), 0);
}

TEST(FdInputBuffer, ANonBlockingInputIsWaitedFor) {
  Pipe pipe;
  ASSERT_EQ(::fcntl(pipe.fds[0], F_SETFL, O_NONBLOCK), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    pipe.writeAndClose("north\nsouth\n");
  });
  FdInputBuffer buffer(pipe.fds[0]);
  std::istream in(&buffer);
  const std::string text = readThrough(in);
  writer.join();
  EXPECT_EQ(text, "north\nsouth\n");
  EXPECT_EQ(buffer.errorNumber(), 0);
}

TEST(FdInputBuffer, AFailingReadEndsTheInputForGood) {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  FdInputBuffer buffer(fd);
  std::istream in(&buffer);
  EXPECT_EQ(readThrough(in), "");
  EXPECT_EQ(buffer.errorNumber(), EISDIR);
  EXPECT_FALSE(buffer.refill());
  EXPECT_TRUE(buffer.buffered().empty());
  ::close(fd);
}

}  // namespace

}  // namespace derelict

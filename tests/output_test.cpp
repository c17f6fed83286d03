// The game's standard output under pressure: a full pipe that does not block, a slow reader, a
// full disk, a closed descriptor and a reader that goes away. Either every byte arrives, or the
// game stops at once, says why in one line and exits with status 1.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "console/play.h"
#include "support/run_program.h"
#include "support/story_text.h"
#include "transcripts/game_text.h"

namespace derelict {

namespace {

// How the game's standard output is set up for one run.
enum class Output {
  NON_BLOCKING_PIPE,  // a pipe in non-blocking mode, read slowly by the test
  DEV_FULL,           // /dev/full: every write fails with ENOSPC
  CLOSED,             // descriptor 1 is not open: EBADF
  BROKEN_PIPE,        // a pipe whose reader has gone, SIGPIPE ignored: EPIPE
  BROKEN_PIPE_SIGNAL  // the same with SIGPIPE at its default action
};

struct Outcome {
  std::string out;
  std::string err;
  int status = -1;
  int signal = 0;
  bool timedOut = false;
};

// Writes `text` to a new file at `path`.
void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

// Waits up to `seconds` for `pid`; kills it when it runs past that.
void waitFor(pid_t pid, int seconds, Outcome& outcome) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      outcome.timedOut = true;
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
}

// Runs the game on `story` with `input` on a pipe that stays open (so a game that went on reading
// after its output failed would wait for more and run out of time), its standard output set up
// as `how`; a non-blocking pipe is drained in small, slow reads.
Outcome runWithOutput(const std::string& story, const std::string& input, Output how) {
  Outcome outcome;
  char dirTemplate[] = "/tmp/derelict-output-XXXXXX";
  const char* dir = mkdtemp(dirTemplate);
  if (dir == nullptr) {
    ADD_FAILURE() << "mkdtemp failed";
    return outcome;
  }
  const std::filesystem::path folder(dir);
  writeFile(folder / "Display.txt", story);
  writeFile(folder / "input.txt", input);

  int outPipe[2] = {-1, -1};
  int inPipe[2] = {-1, -1};
  if (pipe(outPipe) != 0 || pipe(inPipe) != 0) {
    ADD_FAILURE() << "pipe failed";
    return outcome;
  }
  fcntl(outPipe[0], F_SETPIPE_SZ, 4096);
  if (how == Output::NON_BLOCKING_PIPE) fcntl(outPipe[1], F_SETFL, O_NONBLOCK);
  const std::string errPath = (folder / "err.txt").string();
  const std::string binary = gameBinary();
  // Done before the game starts, so that it never races the test: the reader of an output that
  // breaks goes before the game writes anything, and the whole input, which fits in its pipe, is
  // written (a game that stops at once must not leave the test writing to a pipe that no one reads
  // any more, which would end the test by SIGPIPE). The input stays open until the game has ended.
  if (how != Output::NON_BLOCKING_PIPE) {
    close(outPipe[0]);
    outPipe[0] = -1;
  }
  fcntl(inPipe[1], F_SETPIPE_SZ, 1 << 20);
  if (write(inPipe[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) {
    ADD_FAILURE() << "the input did not fit in the pipe";
  }

  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir) != 0) _exit(126);
    signal(SIGPIPE, how == Output::BROKEN_PIPE ? SIG_IGN : SIG_DFL);
    dup2(inPipe[0], 0);
    const int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(errFd, 2);
    switch (how) {
      case Output::NON_BLOCKING_PIPE:
      case Output::BROKEN_PIPE:
      case Output::BROKEN_PIPE_SIGNAL:
        dup2(outPipe[1], 1);
        break;
      case Output::DEV_FULL:
        dup2(open("/dev/full", O_WRONLY), 1);
        break;
      case Output::CLOSED:
        close(1);
        break;
    }
    for (int fd = 3; fd < 256; ++fd) close(fd);
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(inPipe[0]);
  close(outPipe[1]);

  if (outPipe[0] >= 0) {
    char buffer[4096];
    ssize_t n;
    while ((n = read(outPipe[0], buffer, sizeof buffer)) != 0) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      outcome.out.append(buffer, static_cast<size_t>(n));
      // A slow reader: the game finds its output full again and again.
      if (outcome.out.size() % (64 * 1024) < sizeof buffer) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    close(outPipe[0]);
  }
  waitFor(pid, 60, outcome);
  close(inPipe[1]);
  outcome.err = readFile(errPath);
  std::filesystem::remove_all(folder);
  return outcome;
}

// What the game writes for `input` on `story`, played in-process.
std::string expectedOutput(const std::string& story, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runStoryText("Display.txt", story, in, out, err), 0);
  return out.str();
}

std::string repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

TEST(StandardOutput, ANonBlockingPipeWithASlowReaderGetsEveryByte) {
  const std::string story = storyText(game_text::smallStory());
  const std::string input = std::string("\n") + repeated("help\n", 20000) + "exit\n\n";
  const Outcome r = runWithOutput(story, input, Output::NON_BLOCKING_PIPE);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string expected = expectedOutput(story, input);
  EXPECT_GT(expected.size(), 3000000u);
  EXPECT_EQ(r.out.size(), expected.size());
  EXPECT_TRUE(r.out == expected) << "the output differs from the game's in-process output";
}

TEST(StandardOutput, AFailedWriteStopsTheGameWithOneLineAndStatus1) {
  const std::string story = storyText(game_text::smallStory());
  // More commands than the game would ever answer after its output failed; the input stays
  // open, so a game that went on reading would wait for more and be killed.
  const std::string input = std::string("\n") + repeated("help\nlook\n", 500);
  struct Case {
    const char* name;
    Output how;
    std::string reason;
  };
  const Case cases[] = {
      {"/dev/full", Output::DEV_FULL, "No space left on device"},
      {"closed descriptor", Output::CLOSED, "Bad file descriptor"},
      {"reader gone, SIGPIPE ignored", Output::BROKEN_PIPE, "Broken pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = runWithOutput(story, input, c.how);
    ASSERT_FALSE(r.timedOut) << "the game went on reading after its output failed";
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "derelict: cannot write to standard output: " + c.reason + "\n");
  }
}

TEST(StandardOutput, AReaderThatGoesAwayEndsTheGameBySigpipe) {
  const std::string story = storyText(game_text::smallStory());
  const Outcome r = runWithOutput(story, "\nhelp\n", Output::BROKEN_PIPE_SIGNAL);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.signal, SIGPIPE);
  EXPECT_EQ(r.err, "");
}

// A stream buffer that takes `room` bytes and then fails every write.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(size_t room) : room_(room) {}
  const std::string& taken() const { return taken_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (taken_.size() >= room_) return traits_type::eof();
    taken_.push_back(traits_type::to_char_type(c));
    return c;
  }

 private:
  size_t room_;
  std::string taken_;
};

TEST(StandardOutput, TheGameReadsNoLineAfterItsOutputFailed) {
  const std::string story = storyText(game_text::smallStory());
  const std::string whole = expectedOutput(story, "\nhelp\nhelp\nhelp\nexit\n\n");
  // The output fails inside the answer to the second command.
  const size_t room = whole.find("Commands:", whole.find("Commands:") + 1) + 3;
  FailingBuffer buffer(room);
  std::ostream out(&buffer);
  std::ostringstream err;
  std::istringstream in("\nhelp\nhelp\nhelp\nexit\n\n");
  EXPECT_EQ(runStoryText("Display.txt", story, in, out, err), 1);
  EXPECT_EQ(buffer.taken(), whole.substr(0, room));
  // The lines after the one being answered are still there, unread.
  std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rest, "help\nexit\n\n");
}

}  // namespace

}  // namespace derelict

// The real game on a pseudo-terminal, played by a test that acts like a person: it types a line
// only once the prompt for it has shown on the screen. A prompt that stayed in the game's
// output buffer while the game waited for input would stall the game and fail the test on its
// deadline.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/story_text.h"

namespace derelict {

namespace {

using Clock = std::chrono::steady_clock;

// How long the player waits for any one answer of the game.
constexpr std::chrono::seconds ANSWER_DEADLINE(10);

// How the terminal is set up before the program starts.
enum class Mode {
  RAW,    // no echo, no translation of line ends, no line editing: the bytes as written
  COOKED  // as a shell leaves it: echo, line editing, Ctrl-D ends the input, "\n" shows as "\r\n"
};

// A program running on the master side of a pseudo-terminal, in a temporary directory that holds
// the story file: by default the game in raw mode.
class PtyGame {
 public:
  explicit PtyGame(const std::string& story, std::vector<std::string> argv = {gameBinary()},
                   Mode mode = Mode::RAW) {
    char name[] = "derelict-pty-XXXXXX";
    const std::filesystem::path pattern = std::filesystem::temp_directory_path() / name;
    std::string dirTemplate = pattern.string();
    if (mkdtemp(dirTemplate.data()) == nullptr) {
      ADD_FAILURE() << "mkdtemp failed";
      return;
    }
    dir_ = dirTemplate;
    std::ofstream(dir_ / "Display.txt", std::ios::binary) << story;

    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    winsize size = {};
    size.ws_row = 24;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (mode == Mode::RAW) {
        termios raw;
        if (tcgetattr(STDIN_FILENO, &raw) != 0) _exit(125);
        cfmakeraw(&raw);
        if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) _exit(125);
      }
      if (chdir(dir_.c_str()) != 0) _exit(126);
      execv(args[0], args.data());
      _exit(127);
    }
    if (pid_ < 0) ADD_FAILURE() << "forkpty failed";
  }

  ~PtyGame() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  bool started() const { return pid_ > 0 && master_ >= 0; }
  // The folder the program runs in.
  const std::filesystem::path& folder() const { return dir_; }

  // Reads the screen until `text` shows after what earlier waits consumed; false when the
  // deadline passes or the game closes the terminal first.
  bool waitFor(const std::string& text) {
    const auto deadline = Clock::now() + ANSWER_DEADLINE;
    for (;;) {
      const size_t found = screen_.find(text, consumed_);
      if (found != std::string::npos) {
        consumed_ = found + text.size();
        return true;
      }
      if (!readSome(deadline)) return false;
    }
  }

  // Types `text` on the keyboard.
  bool type(const std::string& text) {
    return write(master_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  // Reads the screen until the game closes the terminal, then waits for it to end; returns its
  // exit status, or -1 when it did not exit normally within the deadline.
  int waitForExit() {
    const auto deadline = Clock::now() + ANSWER_DEADLINE;
    while (readSome(deadline)) {
    }
    while (Clock::now() < deadline) {
      int status = 0;
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(10000);
    }
    return -1;
  }

  // Everything the game has shown so far.
  const std::string& screen() const { return screen_; }

 private:
  // Appends what the game writes next to the screen; false at the deadline or when the
  // terminal is closed.
  bool readSome(Clock::time_point deadline) {
    for (;;) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      pollfd fd = {master_, POLLIN, 0};
      const int ready = poll(&fd, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      char buffer[4096];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;  // EIO once the game has closed its side
      screen_.append(buffer, static_cast<size_t>(n));
      return true;
    }
  }

  std::filesystem::path dir_;
  int master_ = -1;
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::string screen_;
  size_t consumed_ = 0;
};

// Tests on a pseudo-terminal; skipped where none can be opened (a chroot without /dev/pts).
class Terminal : public testing::Test {
 protected:
  void SetUp() override {
    const int fd = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd < 0) GTEST_SKIP() << "no pseudo-terminal can be opened here: " << std::strerror(errno);
    close(fd);
  }
};
using Launcher = Terminal;

TEST_F(Terminal, EveryPromptShowsBeforeTheGameWaitsForTheAnswer) {
  Story story = blankStory();
  story.introduction[0] = "Welcome aboard. ";
  story.introduction[1] = "The ship is dark. ";
  story.rooms[2][3].description = "Start room. ";
  story.rooms[2][3].lookText = "Start look. ";
  PtyGame game(storyText(story));
  ASSERT_TRUE(game.started());

  ASSERT_TRUE(game.waitFor("Welcome aboard.\n\n\nPress enter to continue ")) << game.screen();
  ASSERT_TRUE(game.type("\n"));
  ASSERT_TRUE(game.waitFor("\n\nThe ship is dark.\n\n\n\nStart room.\n\n")) << game.screen();
  ASSERT_TRUE(game.type("look\n"));
  ASSERT_TRUE(game.waitFor("\nStart look.\n\n")) << game.screen();
  ASSERT_TRUE(game.type("exit\n"));
  ASSERT_TRUE(game.waitFor("\n\nThanks for playing!\n\n\nPress enter to exit ")) << game.screen();
  ASSERT_TRUE(game.type("\n"));
  EXPECT_EQ(game.waitForExit(), 0);

  EXPECT_EQ(game.screen(),
            "Welcome aboard.\n\n\nPress enter to continue \n\nThe ship is dark.\n\n\n\n"
            "Start room.\n\n\nStart look.\n\n\n\nThanks for playing!\n\n\nPress enter to exit ");
}

TEST_F(Terminal, CtrlDAtAnyReadEndsTheGameWithThePromptClosed) {
  Story story = blankStory();
  story.introduction[0] = "Welcome aboard. ";
  story.rooms[2][3].description = "Start room. ";
  // Ctrl-D after the first prompt, at a command prompt and at the final pause. Each time the
  // game's last byte is a line end, so the shell's prompt starts on a fresh line.
  struct Case {
    const char* name;
    std::string typed;  // after the first prompt, before the Ctrl-D
    std::string lastPrompt;
  };
  const Case cases[] = {
      {"introduction", "", "Press enter to continue "},
      {"command prompt", "\r", "Press enter to exit "},
      {"final pause", "\rexit\r", "Press enter to exit "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyGame game(storyText(story), {gameBinary()}, Mode::COOKED);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitFor("Press enter to continue ")) << game.screen();
    ASSERT_TRUE(game.type(c.typed));
    if (!c.typed.empty()) {
      ASSERT_TRUE(game.waitFor("Start room.")) << game.screen();
    }
    if (c.typed.ends_with("exit\r")) {
      ASSERT_TRUE(game.waitFor("Press enter to exit ")) << game.screen();
    }
    ASSERT_TRUE(game.type("\x04"));
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_TRUE(game.screen().ends_with(c.lastPrompt + "\r\n")) << game.screen();
  }
}

TEST_F(Launcher, InATerminalTheUpArrowBringsBackTheLastCommand) {
  if (system("command -v rlwrap >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rlwrap is not installed, so the launcher plays without line editing";
  }
  Story story = blankStory();
  story.introduction[0] = "Welcome aboard. ";
  story.rooms[2][3].description = "Start room. ";
  story.rooms[2][3].lookText = "Start look. ";
  PtyGame game(storyText(story), {DERELICT_LAUNCHER, "Display.txt"}, Mode::COOKED);
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.waitFor("Press enter to continue ")) << game.screen();
  ASSERT_TRUE(game.type("\r"));
  ASSERT_TRUE(game.waitFor("Start room.")) << game.screen();
  ASSERT_TRUE(game.type("look\r"));
  ASSERT_TRUE(game.waitFor("Start look.")) << game.screen();
  // The up arrow, as a terminal sends it, then Enter: "look" again.
  ASSERT_TRUE(game.type("\x1b[A"));
  ASSERT_TRUE(game.waitFor("look")) << game.screen();
  ASSERT_TRUE(game.type("\r"));
  ASSERT_TRUE(game.waitFor("Start look.")) << game.screen();
  ASSERT_TRUE(game.type("exit\r"));
  ASSERT_TRUE(game.waitFor("Thanks for playing!")) << game.screen();
  ASSERT_TRUE(game.waitFor("Press enter to exit ")) << game.screen();
  ASSERT_TRUE(game.type("\r"));
  EXPECT_EQ(game.waitForExit(), 0);
  EXPECT_EQ(game.screen().find("^[[A"), std::string::npos) << "the arrow reached the game";
}

// A folder removed at the end of the test.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "derelict-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = name;
  }
  ~TemporaryFolder() {
    // Each level is removed through its short link, deepest first, so that no path walked is
    // longer than the system allows.
    for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) {
      std::error_code ignored;
      std::filesystem::remove_all(*level, ignored);
    }
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& path() const { return path_; }

  // A folder inside this one reached by a short path through links, whose real path is longer
  // than a memory page: the system cannot name a program there in /proc/self/exe.
  std::filesystem::path deepFolder() {
    const std::string name(250, 'd');
    std::filesystem::path chain;
    for (int i = 0; i < 8; ++i) chain /= name;
    std::filesystem::path reached = path_;
    for (int level = 0; level < 3; ++level) {
      std::filesystem::create_directories(reached / chain);
      levels_.push_back(reached / name);
      const std::filesystem::path link = reached / ("level" + std::to_string(level));
      std::filesystem::create_directory_symlink(chain, link);
      reached = link;
    }
    return reached;
  }

 private:
  std::filesystem::path path_;
  std::vector<std::filesystem::path> levels_;
};

// The launcher finds its own file through /proc/self/exe to run itself under rlwrap. Where that
// cannot be read it must still play the story, without line editing. An rlwrap of the test's own
// on the PATH tells whether the launcher started it.
TEST_F(Launcher, WhenItsOwnPathCannotBeReadItPlaysWithoutLineEditing) {
  Story story = blankStory();
  story.introduction[0] = "Welcome aboard. ";
  story.rooms[2][3].description = "Start room. ";
  TemporaryFolder folder;
  const std::filesystem::path bin = folder.path() / "bin";
  std::filesystem::create_directory(bin);
  std::ofstream(bin / "rlwrap") << "#!/bin/sh\necho \"rlwrap started\"\nexit 3\n";
  std::filesystem::permissions(bin / "rlwrap", std::filesystem::perms::owner_all);
  const std::string path = "PATH=" + bin.string() + ":/usr/bin:/bin";

  const std::filesystem::path deep = folder.deepFolder() / "derelict";
  std::filesystem::copy_file(DERELICT_LAUNCHER, deep);

  // Where it can find itself, the launcher runs under the rlwrap found on the PATH.
  {
    PtyGame game(
        storyText(story),
        {"/usr/bin/env", "-u", "DERELICT_LINE_EDITING", path, DERELICT_LAUNCHER, "Display.txt"},
        Mode::COOKED);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(game.waitFor("rlwrap started")) << game.screen();
    EXPECT_EQ(game.waitForExit(), 3);
  }
  // Where it cannot, it plays the game itself.
  PtyGame game(storyText(story),
               {"/usr/bin/env", "-u", "DERELICT_LINE_EDITING", path, deep.string(), "Display.txt"},
               Mode::COOKED);
  ASSERT_TRUE(game.started());
  ASSERT_TRUE(game.waitFor("Press enter to continue ")) << game.screen();
  ASSERT_TRUE(game.type("\r"));
  ASSERT_TRUE(game.waitFor("Start room.")) << game.screen();
  ASSERT_TRUE(game.type("exit\r"));
  ASSERT_TRUE(game.waitFor("Press enter to exit ")) << game.screen();
  ASSERT_TRUE(game.type("\r"));
  EXPECT_EQ(game.waitForExit(), 0);
  EXPECT_EQ(game.screen().find("rlwrap started"), std::string::npos) << game.screen();
}

}  // namespace

}  // namespace derelict

/*
 * Runs a program as a child process in a fresh temporary directory, feeding its standard input and
 * collecting its two output streams through pipes under one deadline. runProgram creates the
 * directory, writes the story and forks. The parent then polls all three pipes at once, so a child
 * that fills its output pipe while input is still being written does not stall both sides.
 * Afterwards it reaps the child, records its exit status or signal, and removes the directory.
 * runGame, gameCommand, readFile and testDataPath build on it for the tests.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace derelict {

namespace {

void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
}

}  // namespace

RunResult runProgram(const std::vector<std::string>& argv, const std::optional<std::string>& story,
                     const std::string& input, int timeoutSeconds) {
  RunResult result;
  // mkdtemp replaces the six X's in place, so the template must be a writable array; dir points
  // into it.
  char dirTemplate[] = "/tmp/derelict-test-XXXXXX";
  const char* dir = mkdtemp(dirTemplate);
  if (dir == nullptr) {
    ADD_FAILURE() << "mkdtemp failed";
    return result;
  }
  if (story) writeFile(std::filesystem::path(dir) / "Display.txt", *story);
  // canonical resolves links, so the recorded folder matches the path the child sees.
  result.directory = std::filesystem::canonical(dir).string();

  int inPipe[2], outPipe[2], errPipe[2];
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) {
    ADD_FAILURE() << "pipe failed";
    return result;
  }
  const pid_t pid = fork();
  // Child side: the pipe ends go onto descriptors 0, 1 and 2, then all six originals are closed.
  // This way end of file is seen on each pipe once the other side lets go.
  if (pid == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    // Statuses 126 and 127 tell a failed chdir apart from a failed execv.
    if (chdir(dir) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  // A full pipe makes write return instead of blocking. Ignoring SIGPIPE turns a write to a child
  // that closed its input into an error rather than the end of the test process.
  fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
  signal(SIGPIPE, SIG_IGN);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  size_t written = 0;
  int inFd = inPipe[1];
  // With no input, standard input is closed at once, so the child's first read meets end of file.
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  }
  int outFd = outPipe[0];
  int errFd = errPipe[0];
  char buffer[65536];
  while (outFd >= 0 || errFd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      kill(pid, SIGKILL);
      break;
    }
    // poll ignores entries whose descriptor is negative, so closed streams drop out without
    // rebuilding the array.
    pollfd fds[3] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    // The timeout is the time left until the deadline, in milliseconds. An interrupted poll just
    // goes round the loop again.
    if (poll(fds, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    if (inFd >= 0 && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = write(inFd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<size_t>(n);
      // Any error but EAGAIN counts the input as all written, so the pipe is closed below.
      if (n < 0 && errno != EAGAIN) written = input.size();  // the program stopped reading
      if (written == input.size()) {
        close(inFd);
        inFd = -1;
      }
    }
    for (int i = 1; i < 3; ++i) {
      int& fd = i == 1 ? outFd : errFd;
      if (fd < 0 || !(fds[i].revents & (POLLIN | POLLERR | POLLHUP))) continue;
      const ssize_t n = read(fd, buffer, sizeof buffer);
      // A read of 0 is end of file. Any error but EINTR also closes that stream.
      if (n > 0) {
        (i == 1 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fd);
        fd = -1;
      }
    }
  }
  for (int fd : {inFd, outFd, errFd}) {
    if (fd >= 0) close(fd);
  }
  int status = 0;
  // Blocks until the child ends; after the SIGKILL on timeout, this reaps the killed child.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  // Also removes any files the program created there.
  std::filesystem::remove_all(dir);
  return result;
}

std::string gameBinary() { return DERELICT_BINARY; }

std::vector<std::string> gameCommand() {
  const char* command = std::getenv("DERELICT_GAME_COMMAND");
  // An unset or empty variable falls back to the native binary.
  if (command == nullptr || *command == '\0') return {gameBinary()};
  std::vector<std::string> words;
  std::istringstream split(command);
  // Words are split at whitespace with no quoting, so a single word cannot contain a space.
  for (std::string word; split >> word;) words.push_back(word);
  return words;
}

RunResult runGame(const std::optional<std::string>& story, const std::string& input,
                  int timeoutSeconds) {
  return runProgram(gameCommand(), story, input, timeoutSeconds);
}

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) ADD_FAILURE() << "cannot read " << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string testDataPath(const std::string& relative) {
  // The relative path is joined under DERELICT_TESTS_DIR with one slash, and ".." parts are kept
  // as given.
  return std::string(DERELICT_TESTS_DIR) + "/" + relative;
}

}  // namespace derelict

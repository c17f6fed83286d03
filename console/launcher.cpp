// derelict [STORY]: the installed command. Plays the story file STORY, whatever its name and
// folder, or the installed story when none is given, exactly as the game program plays the
// Display.txt of its working directory. In a terminal it runs itself under rlwrap, when that is
// installed, so that the arrow keys edit the line and walk back through the commands typed.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/play.h"
#include "console/standard_streams.h"

namespace derelict {
namespace {

constexpr const char* PROGRAM = "derelict";

constexpr const char* USAGE =
    "usage: derelict [STORY]\n"
    "\n"
    "Plays the story file STORY, or the installed story when none is given.\n"
    "Type a command and press enter; \"help\" lists the commands, \"exit\" leaves the game.\n"
    "In a terminal, when rlwrap is installed, the arrow keys edit the line and bring back\n"
    "the commands typed before.\n"
    "\n"
    "  --help     print this help\n"
    "  --version  print the version\n"
    "\n"
    "Exit status: 0 when the game ends, 1 when the story file cannot be played or standard\n"
    "output cannot be written, 64 for a usage error.\n";

constexpr int EXIT_USAGE = 64;

// Set in the environment of the game run under rlwrap, so that it does not wrap itself again.
constexpr const char* WRAPPED_VARIABLE = "DERELICT_LINE_EDITING";

// This program's own file, with the links resolved; empty when unknown.
std::string ownPath() {
  std::string path(PATH_MAX, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return "";
  path.resize(static_cast<size_t>(length));
  return path;
}

// The full path of `name` found on the PATH; empty when it is not there.
std::string findOnPath(const char* name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return "";
  const std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string candidate = end > start ? folders.substr(start, end - start) : ".";
    candidate += '/';
    candidate += name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// In a terminal, replaces this process by rlwrap running this program with the same arguments;
// returns when there is no terminal, no rlwrap, or the game already runs under it.
void runUnderLineEditor(int argc, char** argv) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) return;
  if (std::getenv(WRAPPED_VARIABLE) != nullptr) return;
  const std::string rlwrap = findOnPath("rlwrap");
  if (rlwrap.empty()) return;
  std::string self = ownPath();
  if (self.empty()) return;
  ::setenv(WRAPPED_VARIABLE, "1", 1);
  // The commands typed are kept for this game only: nothing is written to disk.
  std::vector<char*> args = {const_cast<char*>("rlwrap"), const_cast<char*>("-H"),
                             const_cast<char*>("/dev/null"), self.data()};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  ::execv(rlwrap.c_str(), args.data());
  ::unsetenv(WRAPPED_VARIABLE);  // rlwrap could not be started: play without it
}

}  // namespace
}  // namespace derelict

int main(int argc, char** argv) {
  using namespace derelict;
  std::string story;
  bool storyGiven = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnded && arg == "--help") {
      std::cout << USAGE;
      return 0;
    }
    if (!optionsEnded && arg == "--version") {
      std::cout << PROGRAM << ' ' << DERELICT_VERSION << '\n';
      return 0;
    }
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if ((!optionsEnded && arg.size() > 1 && arg[0] == '-') || storyGiven) {
      std::cerr << PROGRAM << ": unexpected argument '" << arg << "'\n" << USAGE;
      return EXIT_USAGE;
    } else {
      story = std::string(arg);
      storyGiven = true;
    }
  }
  if (!storyGiven) {
    // The installed story lies at a fixed place relative to the installed launcher.
    story = ownPath();
    story.resize(story.rfind('/') + 1);
    story.append(DERELICT_INSTALLED_STORY);
  }

  runUnderLineEditor(argc, argv);
  return runOnStandardStreams(PROGRAM,
                              [&story](std::istream& in, std::ostream& out, std::ostream& err) {
                                return runStoryFile(story, story, in, out, err);
                              });
}

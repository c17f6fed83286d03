// derelict [STORY]: the installed command. Plays the story STORY, named by its short name on the
// shelf of installed stories or given as the path of any story file, or the shelf's first story
// when none is given, exactly as the game program plays the Display.txt of its working directory;
// derelict --list lists the shelf. In a terminal it runs itself under rlwrap, when that is
// installed, so that the arrow keys edit the line and walk back through the commands typed.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/play.h"
#include "console/shelf.h"
#include "console/standard_streams.h"

namespace derelict {
namespace {

constexpr const char* PROGRAM = "derelict";

constexpr const char* USAGE =
    "usage: derelict [STORY]\n"
    "\n"
    "Plays the story STORY, or the first installed story when none is given. STORY is the\n"
    "name of an installed story (derelict --list shows them) when it holds neither a '/'\n"
    "nor a '.', and the path of a story file otherwise: ./NAME plays the file NAME.\n"
    "Type a command and press enter; \"help\" lists the commands, \"exit\" leaves the game.\n"
    "In a terminal, when rlwrap is installed, the arrow keys edit the line and bring back\n"
    "the commands typed before.\n"
    "\n"
    "  --list        list the installed stories: name, title and what each is about\n"
    "  --shelf FILE  take the stories from the shelf file FILE, not the installed one\n"
    "  --help        print this help\n"
    "  --version     print the version\n"
    "\n"
    "Exit status: 0 when the game ends, 1 when the story file or the shelf cannot be read\n"
    "or standard output cannot be written, 64 for a usage error or an unknown story name.\n";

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

// Reads the shelf file at `path` into `shelf`; on failure writes why to standard error and
// returns false.
bool readShelf(const std::string& path, std::vector<ShelfStory>& shelf) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  if (!file || file.bad()) {
    std::cerr << PROGRAM << ": " << path
              << ": cannot read the shelf of stories: " << std::strerror(errno) << '\n';
    return false;
  }
  std::string error;
  if (!parseShelf(text.str(), shelf, error)) {
    std::cerr << path << ':' << error << '\n';
    return false;
  }
  return true;
}

// The installed shelf, at a fixed place relative to the installed launcher.
std::string installedShelf() {
  std::string path = ownPath();
  path.resize(path.rfind('/') + 1);
  return path.append(DERELICT_INSTALLED_SHELF);
}

}  // namespace
}  // namespace derelict

int main(int argc, char** argv) {
  using namespace derelict;
  std::string story;
  bool storyGiven = false;
  bool optionsEnded = false;
  bool list = false;
  std::string shelfPath;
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
    } else if (!optionsEnded && arg == "--list") {
      list = true;
    } else if (!optionsEnded && arg == "--shelf" && i + 1 < argc) {
      shelfPath = argv[++i];
    } else if ((!optionsEnded && arg.size() > 1 && arg[0] == '-') || storyGiven) {
      std::cerr << PROGRAM << ": unexpected argument '" << arg << "'\n" << USAGE;
      return EXIT_USAGE;
    } else {
      story = std::string(arg);
      storyGiven = true;
    }
  }
  // A path names its story file; the shelf is read only for a name, for --list, or for the
  // first story when none is given.
  if (list || !storyGiven || isStoryName(story)) {
    if (shelfPath.empty()) shelfPath = installedShelf();
    std::vector<ShelfStory> shelf;
    if (!readShelf(shelfPath, shelf)) return 1;
    if (list) {
      std::cout << shelfListing(shelf) << std::flush;
      return std::cout ? 0 : 1;
    }
    const ShelfStory* chosen = storyGiven ? findStory(shelf, story) : &shelf.front();
    if (chosen == nullptr) {
      std::cerr << PROGRAM << ": no story is named '" << story << "'; the stories are:";
      for (const ShelfStory& s : shelf) std::cerr << ' ' << s.name;
      std::cerr << "\n(" << PROGRAM << " --list says more of them; ./" << story
                << " plays a file of that name)\n";
      return EXIT_USAGE;
    }
    story = shelfPath.substr(0, shelfPath.rfind('/') + 1) + chosen->file;
  }

  runUnderLineEditor(argc, argv);
  return runOnStandardStreams(PROGRAM,
                              [&story](std::istream& in, std::ostream& out, std::ostream& err) {
                                return runStoryFile(story, story, in, out, err);
                              });
}

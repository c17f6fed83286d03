// storycheck: tells a story author whether a story file loads, whether its texts print well,
// and whether the game can be won; finds the shortest way to the final room, and shows the story
// as a map, a picture, a listing of its records or JSON.
#include <cstring>
#include <iostream>
#include <string>

#include "check/check.h"
#include "check/report.h"
#include "check/solver.h"
#include "check/verdict.h"
#include "world/story.h"

namespace derelict {
namespace {

constexpr const char* USAGE =
    "usage: storycheck [--walkthrough | --map | --svg | --rooms | --json] [FILE]\n"
    "\n"
    "Checks the story file FILE (default: Display.txt in the working directory) and prints\n"
    "its findings on standard error as FILE:LINE: message, one a line (warnings, then notes:\n"
    "advice about what the texts tell the player), and one summary line\n"
    "on standard output: how many rooms some game reaches, and whether the story can be won\n"
    "and in how many commands.\n"
    "\n"
    "  --walkthrough  also print the shortest command sequence from the start room to the\n"
    "                 final room on standard output, as an input script for the game\n"
    "  --map          print the map as text instead: rooms, what they hold, passages, the\n"
    "                 key level each way needs and the rooms no game reaches\n"
    "  --svg          print the same map as an SVG picture instead\n"
    "  --rooms        print every record instead, each value named by its field and line\n"
    "  --json         print the whole story and what the search decided as one JSON object\n"
    "                 instead\n"
    "  --help         print this help\n"
    "\n"
    "Exit status: 0 no warnings (or the map, picture, records or JSON printed), 1 the game\n"
    "would refuse the file, 2 warnings, 64 a usage error. Notes leave the status as it is.\n";

// These are the statuses USAGE promises; warnings and a missing walkthrough share status 2.
constexpr int EXIT_CLEAN = 0;
constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_WARNINGS = 2;
constexpr int EXIT_USAGE = 64;

// The mode stays CHECK unless one of OPTIONS is given; --help is not among them and returns from
// the loop at once.
enum class Mode { CHECK, WALKTHROUGH, MAP, SVG, ROOMS, JSON };

struct Option {
  const char* word;
  Mode mode;
};

const Option OPTIONS[] = {
    {"--walkthrough", Mode::WALKTHROUGH},
    {"--map", Mode::MAP},
    {"--svg", Mode::SVG},
    {"--rooms", Mode::ROOMS},
    {"--json", Mode::JSON},
};

}  // namespace
}  // namespace derelict

int main(int argc, char** argv) {
  using namespace derelict;
  Mode mode = Mode::CHECK;
  std::string path;
  // Arguments are taken in order, so a usage error before --help wins over it. At most one option
  // and one path are accepted: "--map --svg" fails on --svg, and a repeated option also fails. Any
  // other word starting with '-' is refused, so a path cannot begin with one.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::cout << USAGE;
      return EXIT_CLEAN;
    }
    const Option* option = nullptr;
    for (const Option& o : OPTIONS) {
      if (std::strcmp(argv[i], o.word) == 0) option = &o;
    }
    if (option != nullptr && mode == Mode::CHECK) {
      mode = option->mode;
    } else if (option != nullptr || argv[i][0] == '-' || !path.empty()) {
      std::cerr << "storycheck: unexpected argument '" << argv[i] << "'\n" << USAGE;
      return EXIT_USAGE;
    } else {
      path = argv[i];
    }
  }
  // With no path given, the game's own story file name is checked, relative to the working
  // directory.
  if (path.empty()) path = STORY_FILE_NAME;

  Story story;
  std::string text;
  LoadError error;
  // Parsing runs only if the read succeeded; the refusal is reported from the text read so far and
  // the error.
  if (!readStoryFile(path, path, text, error) || !parseStory(path, text, story, error)) {
    std::cerr << refusalReport(text, error);
    return EXIT_REFUSED;
  }
  // --rooms is printed before the search, so it needs no solving.
  if (mode == Mode::ROOMS) {
    std::cout << storyRooms(story);
    return EXIT_CLEAN;
  }
  // One search serves the JSON, map, picture and check outputs.
  const SearchResult search = searchStory(story);
  if (mode == Mode::JSON) {
    std::cout << storyJson(story, &search);
    return EXIT_CLEAN;
  }
  if (mode == Mode::MAP || mode == Mode::SVG) {
    std::cout << (mode == Mode::MAP ? storyMap(story, search) : storySvg(story, search));
    return EXIT_CLEAN;
  }
  // Both check modes print warnings, then notes, on standard error; only warnings change the
  // status.
  const CheckReport report = checkReport(path, story, search, text);
  std::cerr << report.warnings << report.notes;
  if (mode == Mode::WALKTHROUGH) {
    const std::vector<std::string> script = walkthroughScript(search);
    // An empty script is reported with noWalkthroughReason and status 2, even when there are no
    // warnings.
    if (!script.empty()) {
      for (const std::string& line : script) std::cout << line << '\n';
    } else {
      std::cerr << path << ": no walkthrough: " << noWalkthroughReason(search) << '\n';
      return EXIT_WARNINGS;
    }
  } else {
    std::cout << report.summary;
  }
  // Notes alone leave the status at 0.
  return report.warnings.empty() ? EXIT_CLEAN : EXIT_WARNINGS;
}

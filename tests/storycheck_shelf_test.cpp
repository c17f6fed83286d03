// storycheck on every story of the shelf of data/: nothing to report, and the walkthrough kept
// for it under tests/shelf/ is the shortest win storycheck finds. Every story but the shipped
// one is harder: its shortest win takes 40 to 80 commands.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/run_program.h"
#include "support/shelf_stories.h"

namespace derelict {

namespace {

RunResult runCheck(const std::vector<std::string>& args, const std::string& story) {
  std::vector<std::string> argv = {STORYCHECK_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, story, "");
}

TEST(StorycheckShelf, EveryStoryIsCleanAndItsWalkthroughIsTheShortestWin) {
  for (const ShelvedStory& s : shelvedStories()) {
    SCOPED_TRACE(s.entry.name);
    // The script's commands (its lines after the pause) and the look that wins in the final room.
    const auto commands = (std::count(s.walkthrough.begin(), s.walkthrough.end(), '\n') - 1) + 1;

    const RunResult check = runCheck({}, s.text);
    EXPECT_EQ(check.err, "");
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, "Display.txt: 20 of 20 rooms reachable; winnable in " +
                             std::to_string(commands) + " commands\n");

    const RunResult walk = runCheck({"--walkthrough"}, s.text);
    EXPECT_EQ(walk.status, 0);
    EXPECT_EQ(walk.out, s.walkthrough);

    if (s.entry.file != "Display.txt") {
      EXPECT_GE(commands, 40);
      EXPECT_LE(commands, 80);
    }
  }
}

}  // namespace

}  // namespace derelict

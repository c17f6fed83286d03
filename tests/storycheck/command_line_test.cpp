// storycheck's command line: --help, usage errors, the story file named or Display.txt of the
// working directory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storycheck/fixtures.h"
#include "support/story_text.h"

namespace derelict {

namespace {

// `--help` is run with no story file at all, so the usage text must not depend on reading one;
// `rfind(..., 0) == 0` checks that the usage line opens standard output rather than merely
// appearing somewhere in it.
TEST(StorycheckCommandLine, HelpPrintsUsageOnStandardOutput) {
  const RunResult r = runCheck({"--help"}, std::nullopt);
  EXPECT_EQ(r.out.rfind("usage: storycheck [--walkthrough | --map | --svg | --rooms | --json] "
                        "[FILE]\n",
                        0),
            0u)
      << r.out;
  // Each option has to stand at the start of its own help line, indented by two spaces and
  // followed by a space, so a mention of the option inside another line's text does not satisfy
  // the check.
  for (const char* option : {"--walkthrough", "--map", "--svg", "--rooms", "--json"}) {
    EXPECT_NE(r.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
  }
  EXPECT_NE(r.out.find("\n  --help "), std::string::npos);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, STATUS_CLEAN);
}

TEST(StorycheckCommandLine, UnknownOptionOrSecondFileIsAUsageError) {
  const std::string story = storyText(openStory());
  // Both cases run next to a valid story, so the usage error can only come from the arguments;
  // with two files it is the second name that is reported, and nothing at all goes to standard
  // output.
  for (const auto& [args, bad] :
       {std::pair{std::vector<std::string>{"--verbose"}, "--verbose"},
        std::pair{std::vector<std::string>{"Display.txt", "other.txt"}, "other.txt"}}) {
    SCOPED_TRACE(bad);
    const RunResult r = runCheck(args, story);
    EXPECT_EQ(r.err.rfind(std::string("storycheck: unexpected argument '") + bad + "'\n", 0), 0u)
        << r.err;
    EXPECT_NE(r.err.find("usage: storycheck"), std::string::npos);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, STATUS_USAGE);
  }
}

TEST(StorycheckCommandLine, WithoutFileReadsDisplayTxtOfTheWorkingDirectory) {
  Story story = openStory();
  story.introduction[0] = "Hello";
  const RunResult found = runCheck({}, storyText(story));
  EXPECT_EQ(found.err,
            "Display.txt:1: warning: introduction line 1 does not end in a space, so its last "
            "line will not print as written\n");
  EXPECT_EQ(found.status, STATUS_WARNINGS);

  // With no FILE argument and no Display.txt, the message is prefixed by the default name and the
  // run is refused rather than reported as a usage error.
  const RunResult missing = runCheck({}, std::nullopt);
  EXPECT_EQ(missing.err.rfind("Display.txt: cannot open the story file: ", 0), 0u) << missing.err;
  EXPECT_EQ(missing.status, STATUS_REFUSED);
}

TEST(StorycheckCommandLine, FileArgumentIsReadAndNamedInMessages) {
  Story story = openStory();
  story.introduction[0] = "Hello";
  // The path is named in messages exactly as it was given, with its "./" kept.
  const RunResult found = runCheck({"./Display.txt"}, storyText(story));
  EXPECT_EQ(found.err,
            "./Display.txt:1: warning: introduction line 1 does not end in a space, so its last "
            "line will not print as written\n");
  EXPECT_EQ(found.status, STATUS_WARNINGS);

  // The Display.txt of the working directory is not read instead of a missing FILE.
  const RunResult missing = runCheck({"stories/missing.txt"}, storyText(openStory()));
  EXPECT_EQ(missing.err.rfind("stories/missing.txt: cannot open the story file: ", 0), 0u)
      << missing.err;
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.status, STATUS_REFUSED);
}

}  // namespace

}  // namespace derelict

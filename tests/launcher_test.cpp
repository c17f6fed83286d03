// The installed command, derelict [STORY]: it plays a story file of any name in any folder
// exactly as the game program plays Display.txt, refuses a missing or broken one with the game's
// own message, and answers --help and --version.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"
#include "support/story_text.h"
#include "transcripts/game_text.h"

namespace derelict {

namespace {

// A folder of its own, removed at the end of the test, holding one story file.
class StoryFolder {
 public:
  StoryFolder() {
    char dirTemplate[] = "/tmp/derelict-stories-XXXXXX";
    if (mkdtemp(dirTemplate) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    dir_ = std::filesystem::canonical(dirTemplate);
  }
  ~StoryFolder() { std::filesystem::remove_all(dir_); }

  // Writes `text` to the file `name` in the folder and returns its path.
  std::string put(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

 private:
  std::filesystem::path dir_;
};

// Runs the launcher with `args` in a folder of its own that holds no story, with `input`.
RunResult launch(const std::vector<std::string>& args, const std::string& input) {
  std::vector<std::string> argv = {DERELICT_LAUNCHER};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, std::nullopt, input);
}

// `text` with every "Display.txt" replaced by `name`.
std::string renamed(std::string text, const std::string& name) {
  const std::string from = "Display.txt";
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += name.size()) {
    text.replace(at, from.size(), name);
  }
  return text;
}

TEST(Launcher, PlaysAStoryFileOfAnyNameInAnotherFolderAsTheGamePlaysDisplayTxt) {
  Story story = game_text::smallStory();
  story.rooms[2][3].lookText = "Start look. ";
  const std::string text = storyText(story);
  StoryFolder folder;
  const std::string input = "\nlook\nhelp\nvorzk\nvorzk\nvorzk\nexit\n";
  const RunResult game = runGame(text, input);
  ASSERT_EQ(game.status, 0);
  for (const std::string name : {"my story.txt", "-story", "Display.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.put(name, text);
    const RunResult r = launch(
        name[0] == '-' ? std::vector<std::string>{"--", path} : std::vector<std::string>{path},
        input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, game.out);
    EXPECT_EQ(r.err, game.err);  // the stack's own messages, in the same order
  }
}

TEST(Launcher, AMissingOrRefusedStoryGivesTheGamesMessageAndStatus1) {
  Story broken = game_text::smallStory();
  std::string text = storyText(broken);
  text.replace(text.find("\n0 0 0"), 6, "\ntrue 0 0");  // a flag that is not 0 or 1
  StoryFolder folder;
  const std::string refusedPath = folder.put("broken.story", text);
  const RunResult game = runGame(text, "\nexit\n\n");
  ASSERT_EQ(game.status, 1);
  ASSERT_NE(game.err, "");

  struct Case {
    const char* name;
    std::string path;
    std::string err;
  };
  const Case cases[] = {
      {"refused", refusedPath, renamed(game.err, refusedPath)},
      {"missing", folder.path("nowhere.txt"),
       folder.path("nowhere.txt") + ": cannot open the story file: No such file or directory\n"},
      {"a folder", folder.path(""),
       folder.path("") + ": cannot read the story file: Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = launch({c.path}, "\nexit\n\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 1);
  }
}

TEST(Launcher, AnswersHelpVersionAndAUsageError) {
  const RunResult help = launch({"--help"}, "");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: derelict [STORY]\n")) << help.out;
  EXPECT_EQ(help.err, "");

  const RunResult version = launch({"--version"}, "");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("derelict ") + DERELICT_VERSION + "\n");

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--frobnicate"}, {"one.txt", "two.txt"}}) {
    SCOPED_TRACE(args.back());
    const RunResult r = launch(args, "\nexit\n\n");
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("derelict: unexpected argument '" + args.back() + "'\n"))
        << r.err;
  }
}

}  // namespace

}  // namespace derelict

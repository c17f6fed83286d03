// The installed command, derelict [STORY]: it plays a story file of any name in any folder
// exactly as the game program plays Display.txt, refuses a missing or broken one with the game's
// own message, lists the shelf of stories and plays one by its name, and answers --help and
// --version.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_program.h"
#include "support/shelf_stories.h"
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

  // --shelf given last has no file to name.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--frobnicate"}, {"one.txt", "two.txt"}, {"--list", "--shelf"}}) {
    SCOPED_TRACE(args.back());
    const RunResult r = launch(args, "\nexit\n\n");
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("derelict: unexpected argument '" + args.back() + "'\n"))
        << r.err;
  }
}

// A shelf of two stories in a folder of its own; `second` is the second story's text.
struct TwoStoryShelf {
  StoryFolder folder;
  std::string first = storyText(game_text::smallStory());
  std::string second;
  std::string path;
  TwoStoryShelf() {
    Story other = game_text::smallStory();
    other.rooms[2][3].lookText = "The other story's look. ";
    second = storyText(other);
    folder.put("small story.txt", first);
    folder.put("other.txt", second);
    path = folder.put("shelf.txt",
                      "# two stories\n"
                      "name: small\nfile: small story.txt\ntitle: Small\nblurb: The small one.\n"
                      "\n"
                      "name: other-2\nfile: other.txt\ntitle: Other\nblurb: Another one.\n");
  }
};

TEST(Launcher, ListsTheShelfAndPlaysAStoryByItsNameOrTheFirstWhenNoneIsNamed) {
  TwoStoryShelf shelf;
  const RunResult list = launch({"--shelf", shelf.path, "--list"}, "");
  EXPECT_EQ(list.out,
            "small    Small: The small one.\n"
            "other-2  Other: Another one.\n");
  EXPECT_EQ(list.err, "");
  EXPECT_EQ(list.status, 0);
  // A listing that cannot be written fails.
  const RunResult full =
      runProgram({"/bin/sh", "-c", "exec \"$0\" --shelf \"$1\" --list >/dev/full",
                  DERELICT_LAUNCHER, shelf.path},
                 std::nullopt, "");
  EXPECT_EQ(full.status, 1);

  const std::string input = "\nlook\nhelp\nexit\n\n";
  const struct {
    std::vector<std::string> args;
    const std::string& story;
  } cases[] = {
      {{"--shelf", shelf.path, "other-2"}, shelf.second},
      {{"other-2", "--shelf", shelf.path}, shelf.second},
      {{"--shelf", shelf.path, "--", "small"}, shelf.first},
      {{"--shelf", shelf.path}, shelf.first},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const RunResult game = runGame(c.story, input);
    const RunResult r = launch(c.args, input);
    EXPECT_EQ(r.out, game.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
  }
}

TEST(Launcher, AnUnknownNameOrAFaultyShelfIsRefusedAndAPathNeverReadsTheShelf) {
  TwoStoryShelf shelf;
  const std::string missingShelf = shelf.folder.path("none.txt");
  const std::string brokenShelf = shelf.folder.put("broken.txt", "name: a\ntitle A\n");
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string err;
    int status;
  } cases[] = {
      {"an unknown name",
       {"--shelf", shelf.path, "nosuch"},
       "derelict: no story is named 'nosuch'; the stories are: small other-2\n"
       "(derelict --list says more of them; ./nosuch plays a file of that name)\n",
       64},
      {"a missing shelf",
       {"--shelf", missingShelf, "small"},
       "derelict: " + missingShelf +
           ": cannot read the shelf of stories: No such file or "
           "directory\n",
       1},
      {"a broken shelf",
       {"--shelf", brokenShelf, "--list"},
       brokenShelf + ":2: expected name, file, title or blurb, a colon and a space, found "
                     "\"title A\"\n",
       1},
      {"a path in the working folder, without a shelf",
       {"--shelf", missingShelf, "missing.txt"},
       "missing.txt: cannot open the story file: No such file or directory\n",
       1},
      {"a path without a dot, without a shelf",
       {"--shelf", missingShelf, "./small"},
       "./small: cannot open the story file: No such file or directory\n",
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = launch(c.args, "\nexit\n\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
  }
}

// The shelf of data/, as ./play uses it: every story is listed in 79 columns, and plays by its
// name as the game plays its file.
TEST(Launcher, EveryStoryOfTheShelfIsListedAndWonByItsName) {
  const std::vector<ShelvedStory> stories = shelvedStories();
  const RunResult list = launch({"--shelf", shelfPath(), "--list"}, "");
  EXPECT_EQ(list.status, 0);
  size_t at = 0;
  for (const ShelvedStory& s : stories) {
    SCOPED_TRACE(s.entry.name);
    const size_t end = list.out.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    const std::string line = list.out.substr(at, end - at);
    at = end + 1;
    EXPECT_LE(line.size(), 79u) << line;
    EXPECT_TRUE(line.starts_with(s.entry.name + " ")) << line;
    EXPECT_TRUE(line.ends_with(s.entry.title + ": " + s.entry.blurb)) << line;

    const std::string input = s.walkthrough + "look\n\n";
    const RunResult r = launch({"--shelf", shelfPath(), s.entry.name}, input);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, runGame(s.text, input).out);
  }
  EXPECT_EQ(at, list.out.size());
}

}  // namespace

}  // namespace derelict

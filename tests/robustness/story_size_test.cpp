// Story files of any size: one up to the limit is read, one byte more is refused, and so is a
// file that never ends or is a folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "robustness/robustness.h"
#include "support/run_program.h"
#include "support/story_text.h"
#include "transcripts/game_text.h"

namespace derelict {

namespace {

// A valid story of exactly `size` bytes: the small story with a long ending line 2.
std::string storyOfSize(size_t size) {
  Story story = game_text::smallStory();
  const size_t base = storyText(story).size();
  story.endings[1] = wordsOf(size - base, "padding");
  const std::string text = storyText(story);
  EXPECT_EQ(text.size(), size);
  return text;
}

class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& text) {
    std::string name = (std::filesystem::temp_directory_path() / "derelict-story-XXXXXX").string();
    const int fd = mkstemp(name.data());
    EXPECT_GE(fd, 0);
    if (fd >= 0) close(fd);
    path_ = name;
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TemporaryFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(StorySize, AStoryFileUpToTheLimitIsReadAndOneByteMoreIsRefused) {
  {
    TemporaryFile file(storyOfSize(STORY_SIZE_LIMIT));
    Story story;
    LoadError error;
    EXPECT_TRUE(loadStory(file.path(), STORY_NAME, story, error)) << error.message();
    EXPECT_EQ(story.introduction[0], "Welcome aboard. ");
  }
  {
    TemporaryFile file(storyOfSize(STORY_SIZE_LIMIT + 1));
    Story story;
    LoadError error;
    EXPECT_FALSE(loadStory(file.path(), STORY_NAME, story, error));
    EXPECT_TRUE(error.message().starts_with(STORY_NAME + ": ")) << error.message();
    EXPECT_NE(error.message().find("larger than 16 MiB"), std::string::npos) << error.message();
    EXPECT_EQ(error.message().find('\n'), std::string::npos) << error.message();
  }
}

TEST(StorySize, TheGameRefusesAStoryFileOverTheLimit) {
  const RunResult r = runGame(storyOfSize(STORY_SIZE_LIMIT + 1), "\nexit\n\n", 120);
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.err.starts_with(STORY_NAME + ": ")) << r.err;
  EXPECT_NE(r.err.find("larger than 16 MiB"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// A story file that never ends, or that is a directory: refused, not read forever nor crashed on.
TEST(StorySize, TheGameRefusesAStoryFileThatCannotBeReadToItsEnd) {
  struct Case {
    const char* setUp;
    const char* says;
  };
  const Case cases[] = {{"ln -s /dev/zero Display.txt", "larger than 16 MiB"},
                        {"mkdir Display.txt", "cannot read"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setUp);
    const RunResult r =
        runProgram({"/bin/sh", "-c", std::string(c.setUp) + " && exec \"$0\"", gameBinary()},
                   std::nullopt, "\nexit\n\n", 120);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with(STORY_NAME + ": ")) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

}  // namespace

}  // namespace derelict

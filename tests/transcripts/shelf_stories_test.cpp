// Every story on the shelf of data/, played by the inputs kept for it under tests/shelf/: its
// shortest win ends with either ending, and a careless game ends in death. Under node the same
// games are played by the web edition's console program.

#include "support/shelf_stories.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/run_program.h"
#include "support/wrap.h"
#include "transcripts/game_text.h"

namespace derelict {

namespace {

// The end of a game that printed `text` through the wrapped output, then the farewell.
std::string endsWith(const std::string& text) {
  std::ostringstream wrapped;
  printWrapped(wrapped, text);
  return wrapped.str() + game_text::FAREWELL;
}

bool hasSuffix(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(ShelfStories, EachWalkthroughWinsWithEitherEnding) {
  for (const ShelvedStory& s : shelvedStories()) {
    for (const auto& [finale, ending] : {std::pair{"look", 0}, std::pair{"shoot", 1}}) {
      SCOPED_TRACE(s.entry.name + ", " + finale);
      ASSERT_FALSE(s.story.endings[ending].empty());
      const RunResult r = runGame(s.text, s.walkthrough + finale + "\n\n");
      EXPECT_EQ(r.status, 0);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(r.out.find("You've been killed"), std::string::npos);
      EXPECT_TRUE(hasSuffix(r.out, endsWith(s.story.endings[ending])))
          << r.out.substr(r.out.size() > 1500 ? r.out.size() - 1500 : 0);
    }
  }
}

TEST(ShelfStories, ACarelessPlayerDies) {
  for (const ShelvedStory& s : shelvedStories()) {
    SCOPED_TRACE(s.entry.name);
    const RunResult r = runGame(s.text, s.death);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string death = "You feel your life slip away.  You've been killed.\n";
    EXPECT_TRUE(hasSuffix(r.out, "\n\n" + death + game_text::FAREWELL))
        << r.out.substr(r.out.size() > 800 ? r.out.size() - 800 : 0);
  }
}

}  // namespace

}  // namespace derelict

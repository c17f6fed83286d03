// storycheck --map: the rooms, passages, key levels and unreachable rooms in 80 columns; and every
// picture and listing on the shipped story and the hard stories.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "storycheck/fixtures.h"
#include "support/hard_stories.h"
#include "support/story_text.h"

namespace derelict {

namespace {

// The exact --map output expected for mapStory. Each box is 12 characters wide and each gap
// between boxes 4, so a row of five boxes takes 5*12 + 4*4 = 76 columns, within 80. Passages
// between side-by-side rooms sit in the gaps, and passages between rows sit on the line between
// the box rows. The "^v*" under [0][1] is a way that needs a key of level 10 or more.
constexpr const char* MAP_STORY_MAP =
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "|[0][0] U  |    |[1][0]    |<---|[2][0]    |<-->|[3][0]    |<-->|[4][0]    |\n"
    "|          |    |          |    |          |    |          |    |          |\n"
    "|          |    |          |    |          |    |M R C     |    |          |\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "                     ^v              ^v              ^v\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "|[0][1]    |<-->|[1][1]    |<-->|[2][1]    |<-->|[3][1]    |    |[4][1] F  |\n"
    "|          |    |          |    |          |    |          |    |          |\n"
    "|          |    |          |    |          |    |          |    |          |\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "     ^v*             ^v              ^v              ^v              ^2v\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "|[0][2]    |<-->|[1][2]    |<-->|[2][2]    |<-->|[3][2]    |    |[4][2]    |\n"
    "|          |    |          |    |          |    |          |    |A4        |\n"
    "|          |    |          |    |          |    |          |    |          |\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "     ^v              ^v              ^v              ^v              ^v\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "|[0][3]    |<-->|[1][3]    |<-->|[2][3] S  |<-->|[3][3]    |<-->|[4][3]    |\n"
    "|T5        |    |          |    |          |    |          |    |          |\n"
    "|          |    |          |    |          |    |K         |    |          |\n"
    "+----------+    +----------+    +----------+    +----------+    +----------+\n"
    "\n"
    "S start room   F final room   U no game reaches this room\n"
    "A12 an alien of strength 12   T5 an alien of strength 5 that cannot be shot\n"
    "K key   M medpac   R rifle closet   C CommStation\n"
    "<--> ^v a passage both ways   ---> <--- ^ v one way only\n"
    ">2 <2 ^2 v2 the key level that way needs, where above 1 (* for 10 or more)\n";

TEST(StorycheckMap, DrawsRoomsPassagesLocksAndUnreachableRoomsInEightyColumns) {
  // runCheck gives the storycheck arguments and the story text, and returns the standard output,
  // standard error and exit status as one RunResult.
  const RunResult r = runCheck({"--map"}, storyText(mapStory()));
  // The whole picture and legend are compared byte for byte, so a single moved character in the
  // layout fails here.
  EXPECT_EQ(r.out, MAP_STORY_MAP);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, STATUS_CLEAN);
  // Streaming the line prints the too-wide line itself when the check fails.
  for (const std::string& line : splitLines(r.out)) EXPECT_LE(line.size(), 80u) << line;
}

// Every option on the shipped story and on every hard story: the map fits 80 columns and shows
// the 20 rooms, the picture has a titled group for each, the listing names every record.
TEST(StorycheckMap, EveryOptionWorksOnTheShippedAndTheHardStories) {
  // Each entry pairs a name, shown through SCOPED_TRACE, with the file text: the shipped file
  // first, then each hard story written out as text.
  std::vector<std::pair<std::string, std::string>> files = {
      {"shipped", readFile(testDataPath("stories/first_edition.txt"))}};
  for (const HardStory& hard : hardStories()) files.push_back({hard.name, storyText(hard.story)});
  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    const RunResult map = runCheck({"--map"}, text);
    const RunResult svg = runCheck({"--svg"}, text);
    const RunResult rooms = runCheck({"--rooms"}, text);
    // All three options must load every file without complaint and leave the status clean before
    // their outputs are examined.
    for (const RunResult* r : {&map, &svg, &rooms}) {
      EXPECT_EQ(r->err, "");
      EXPECT_EQ(r->status, STATUS_CLEAN);
    }
    for (const std::string& line : splitLines(map.out)) EXPECT_LE(line.size(), 80u) << line;
    // Each room's coordinate label must occur exactly once in each output. The prefix ties it to
    // where that output names a room: "|" is the left border of its map box, "<g><title>room "
    // opens its SVG group, and "\nroom " starts its record heading in the listing. For x=1 and y=2
    // the label is "[1][2]".
    for (int x = 0; x < MAP_WIDTH; ++x) {
      for (int y = 0; y < MAP_HEIGHT; ++y) {
        const std::string at = "[" + std::to_string(x) + "][" + std::to_string(y) + "]";
        // The "|" prefix keeps the legend and any other text from counting, since only a box's
        // left border puts "|" directly before a label.
        EXPECT_EQ(occurrences(map.out, "|" + at), 1u) << at;
        // Passage titles also name rooms, but as "passage between room ...", so they never match
        // this group prefix.
        EXPECT_EQ(occurrences(svg.out, "<g><title>room " + at), 1u) << at;
        EXPECT_EQ(occurrences(rooms.out, "\nroom " + at + ", record "), 1u) << at;
      }
    }
  }
}

}  // namespace

}  // namespace derelict

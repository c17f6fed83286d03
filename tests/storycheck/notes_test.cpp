// storycheck's notes: advice about what the texts tell the player. Each fixture misses one thing
// and storycheck names it at its line as a note after any warnings, leaving the exit status as the
// warnings alone make it; a story whose texts tell the player what they should has none.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "check/check.h"
#include "storycheck/fixtures.h"
#include "support/story_text.h"

namespace derelict {

namespace {

// openStory with a text in every place, an alien of strength 4 in room [1][1] whose lookText
// names its way east, a key in room [0][0] told in its description, and a final room whose
// description says what look and shoot do there.
Story toldStory() {
  Story story = openStory();
  for (auto& column : story.rooms) {
    for (Room& room : column) {
      room.description = "A bare room. ";
      room.lookText = "Dust. ";
    }
  }
  story.rooms[1][1].hasAlien = true;
  story.rooms[1][1].alienHealth = 4;
  story.rooms[1][1].lookText = "Claw marks run to the east hatch. ";
  story.rooms[0][0].hasKey = true;
  story.rooms[0][0].description = "A key hangs on a hook. ";
  story.rooms[4][1].description = "The helm. Look at it to fly home, or shoot it to scuttle. ";
  return story;
}

struct NoteCase {
  const char* name;
  std::function<void(Story&)> change;
  std::string expectedErr;
  int status;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }

class StorycheckNote : public testing::TestWithParam<NoteCase> {};

TEST_P(StorycheckNote, NamesWhatTheTextsLeaveOutAtItsLine) {
  Story story = toldStory();
  GetParam().change(story);
  const RunResult r = runCheck({}, storyText(story));
  EXPECT_EQ(r.err, GetParam().expectedErr);
  EXPECT_EQ(r.out, summaryLine("Display.txt", searchStory(story)) + "\n");
  EXPECT_EQ(r.status, GetParam().status);
}

const NoteCase NOTE_CASES[] = {
    {"NoneWhenTheTextsTellEverything", [](Story&) {}, "", STATUS_CLEAN},
    {"EncounterRoomWhoseLookTextNamesNoExit",
     [](Story& s) { s.rooms[1][1].lookText = "Claw marks everywhere. "; },
     "Display.txt:29: note: the alien in room [1][1] hides its description on arrival, and its "
     "lookText names none of its exits (north, south, east and west): the player has to guess "
     "the way on\n",
     STATUS_CLEAN},
    {"FinalRoomThatNeverSaysLookOrShoot",
     [](Story& s) { s.rooms[4][1].description = "The helm, at last. "; },
     "Display.txt:88: note: the description of the final room, room [4][1], never says "
     "\"look\" or \"shoot\": tell the player that look and shoot end the story here\n",
     STATUS_CLEAN},
    {"LookTextNamingTheRoomsKey",
     [](Story& s) { s.rooms[0][0].lookText = "The key hangs on its hook. "; },
     "Display.txt:4: note: the lookText of room [0][0] mentions the key the room holds, and look "
     "still prints it once the key is taken: tell it in the description or a CommStation\n",
     STATUS_CLEAN},
    {"NotesFollowTheWarningsAndLeaveTheirStatus",
     [](Story& s) {
       s.rooms[0][0].lookText = "A key. ";
       s.rooms[4][3].description = "Dark.";
     },
     "Display.txt:98: warning: the description of room [4][3] does not end in a space, so its "
     "last line will not print as written\n"
     "Display.txt:4: note: the lookText of room [0][0] mentions the key the room holds, and look "
     "still prints it once the key is taken: tell it in the description or a CommStation\n",
     STATUS_WARNINGS},
};

INSTANTIATE_TEST_SUITE_P(Notes, StorycheckNote, testing::ValuesIn(NOTE_CASES),
                         [](const testing::TestParamInfo<NoteCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

}  // namespace derelict

// storycheck --rooms and --json: every value named by its field with the line it stands on, and
// a JSON document from which the same story can be written again.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "storycheck/fixtures.h"
#include "support/hard_stories.h"
#include "support/json_reader.h"
#include "support/same_story.h"
#include "support/story_text.h"

namespace derelict {

namespace {

TEST(StorycheckRooms, NamesEveryValueWithItsFieldAndLine) {
  Story story = openStory();
  // Each value set here is distinct from the open story's, so its row in the listing shows that it
  // was read from the right line; alienHealth -3 checks that a negative number prints as written.
  story.introduction[0] = "Wake up. ";
  story.rooms[0][0].description = "Hydroponics. ";
  story.rooms[0][0].hasKey = true;
  story.rooms[0][0].alienHealth = -3;
  story.endings[1] = "Boom. ";
  // All fifteen numbers of rooms[0][0] on the line of its flags: every later line moves up by
  // one.
  std::string text = storyText(story);
  const int flags = fieldLine(0, 0, Room::SEARCHED);
  const int numbers = fieldLine(0, 0, Room::ALIEN_HEALTH);
  text = withoutLine(
      withLine(text, flags, splitLines(text)[flags - 1] + " " + splitLines(text)[numbers - 1]),
      numbers);
  const RunResult r = runCheck({"--rooms"}, text);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, STATUS_CLEAN);
  // rfind with position 0 can only match at the start, so this asserts the listing begins with the
  // introduction and then the first record. Each row is a right-aligned line number, the field
  // name padded to a column, and the value.
  EXPECT_EQ(r.out.rfind("    1  introduction line 1: Wake up. \n"
                        "    2  introduction line 2: \n"
                        "\n"
                        "room [0][0], record 1\n"
                        "    3  description     Hydroponics. \n"
                        "    4  lookText        \n"
                        "    5  searched        0\n"
                        "    5  hasAlien        0\n"
                        "    5  hasCommStation  0\n"
                        "    5  hasMedpac       0\n"
                        "    5  hasRifle        0\n"
                        "    5  hasKey          1\n"
                        "    5  exitNorth       0\n"
                        "    5  exitSouth       1\n"
                        "    5  exitEast        1\n"
                        "    5  exitWest        0\n"
                        "    5  alienHealth     -3\n"
                        "    5  keyNorth        0\n"
                        "    5  keySouth        0\n"
                        "    5  keyEast         0\n"
                        "    5  keyWest         0\n"
                        "    6  commText        \n"
                        "\n"
                        "room [0][1], record 2\n"
                        "    7  description     \n",
                        0),
            0u)
      << r.out;
  const std::string tail =
      "\n"
      "room [4][3], record 20\n"
      "   97  description     \n"
      "   98  lookText        \n"
      "   99  searched        0\n";
  EXPECT_NE(r.out.find(tail), std::string::npos) << r.out;
  // endings[0] was left empty, so its row ends right after the label, and "Boom. " lands on the
  // second ending line, 103.
  const std::string end =
      "  101  commText        \n"
      "\n"
      "  102  ending line 1: \n"
      "  103  ending line 2: Boom. \n";
  ASSERT_GE(r.out.size(), end.size());
  EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
  // Exactly twenty record headings, one for each room.
  EXPECT_EQ(occurrences(r.out, "\nroom ["), 20u);
}

// The story the JSON describes, by the field names of the record.
Story storyFromJson(const Json& json) {
  Story story;
  // Both the introduction and the endings are read as JSON arrays of two text items; at() throws
  // if either array is shorter.
  for (int i = 0; i < 2; ++i) {
    story.introduction[i] = json["introduction"].items.at(static_cast<size_t>(i)).text;
    story.endings[i] = json["endings"].items.at(static_cast<size_t>(i)).text;
  }
  const std::vector<Json>& rooms = json["rooms"].items;
  // The loop below stops at 20 even if this expectation fails, so a longer array still fills only
  // the twenty rooms.
  EXPECT_EQ(rooms.size(), 20u);
  for (size_t i = 0; i < rooms.size() && i < 20; ++i) {
    const Json& r = rooms[i];
    // A room's x and y must map back to its position in the array, so the JSON lists rooms in
    // record order; the story is then filled by position.
    EXPECT_EQ(roomIndex(static_cast<int32_t>(r["x"].number), static_cast<int32_t>(r["y"].number)),
              static_cast<long long>(i));
    Room& room = story.rooms[roomX(static_cast<int32_t>(i))][roomY(static_cast<int32_t>(i))];
    room.description = r["description"].text;
    room.lookText = r["lookText"].text;
    room.commText = r["commText"].text;
    // Each pair maps a JSON key to a pointer to the matching Room member, so one loop sets all ten
    // flags and one sets the five numbers.
    for (const auto& [name, flag] :
         {std::pair{"searched", &Room::searched}, std::pair{"hasAlien", &Room::hasAlien},
          std::pair{"hasCommStation", &Room::hasCommStation},
          std::pair{"hasMedpac", &Room::hasMedpac}, std::pair{"hasRifle", &Room::hasRifle},
          std::pair{"hasKey", &Room::hasKey}, std::pair{"exitNorth", &Room::exitNorth},
          std::pair{"exitSouth", &Room::exitSouth}, std::pair{"exitEast", &Room::exitEast},
          std::pair{"exitWest", &Room::exitWest}}) {
      // A flag must be a JSON boolean, not the 0 or 1 of the story file.
      EXPECT_TRUE(r[name].isFlag) << name;
      room.*flag = r[name].flag;
    }
    for (const auto& [name, number] :
         {std::pair{"alienHealth", &Room::alienHealth}, std::pair{"keyNorth", &Room::keyNorth},
          std::pair{"keySouth", &Room::keySouth}, std::pair{"keyEast", &Room::keyEast},
          std::pair{"keyWest", &Room::keyWest}}) {
      EXPECT_TRUE(r[name].isNumber) << name;
      // The number is cast back to 32 bits; the odd story's extremes check that nothing is lost on
      // the way.
      room.*number = static_cast<int32_t>(r[name].number);
    }
  }
  return story;
}

TEST(StorycheckJson, EveryStoryRoundTripsThroughItsJson) {
  Story odd = openStory();
  // Quotes, backslashes, a tab, control bytes, high bytes and an embedded NUL, all of which the
  // JSON must carry and give back byte for byte.
  odd.introduction[0] = std::string("Quotes \" and \\ and a tab\tand \x01\x1f\x7f\x80\xff ") +
                        std::string(1, '\0') + "end. ";
  odd.rooms[2][2].description = "Caf\xe9 \xc3\xa9 \r mid-line return. ";
  odd.rooms[1][1].searched = true;
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int; keyEast
  // holds the other extreme.
  odd.rooms[1][1].alienHealth = -2147483647 - 1;
  odd.rooms[1][1].keyEast = 2147483647;
  std::vector<std::pair<std::string, std::string>> files = {
      {"open", storyText(openStory())},
      {"map", storyText(mapStory())},
      {"odd bytes and extremes", storyText(odd)},
      {"shipped", readFile(testDataPath("stories/first_edition.txt"))},
  };
  // Numbers spread over lines, and a comment after the fifth integer.
  files.push_back(
      {"spread numbers", withLine(storyText(mapStory()), fieldLine(0, 0, Room::ALIEN_HEALTH),
                                  "0\n0 0\n0 0 comment")});
  for (const HardStory& hard : hardStories()) files.push_back({hard.name, storyText(hard.story)});

  for (const auto& [name, text] : files) {
    SCOPED_TRACE(name);
    Story loaded;
    LoadError error;
    // The file loaded directly is the baseline that the JSON's story must match.
    ASSERT_TRUE(parseStory("Display.txt", text, loaded, error)) << error.message();
    const RunResult r = runCheck({"--json"}, text);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, STATUS_CLEAN);
    const Json json = JsonReader(r.out).document();
    const Story rebuilt = storyFromJson(json);
    Story reloaded;
    // Writing the rebuilt story out and loading it again compares loader output with loader
    // output, not the rebuilt struct with the loaded one.
    ASSERT_TRUE(parseStory("Display.txt", storyText(rebuilt), reloaded, error)) << error.message();
    expectSameStory(reloaded, loaded);
    // "lines" gives the line of each field as the loader saw it.
    const std::vector<Json>& rooms = json["rooms"].items;
    ASSERT_EQ(rooms.size(), 20u);
    // The names are in record order, so names[f] is the field whose line is
    // roomLines[...].field[f].
    const char* const names[] = {
        "description", "lookText", "searched",  "hasAlien",  "hasCommStation", "hasMedpac",
        "hasRifle",    "hasKey",   "exitNorth", "exitSouth", "exitEast",       "exitWest",
        "alienHealth", "keyNorth", "keySouth",  "keyEast",   "keyWest",        "commText"};
    for (size_t i = 0; i < 20; ++i) {
      const Json& lines = rooms[i]["lines"];
      // Eighteen members, one for each field of the record.
      ASSERT_EQ(lines.members.size(), 18u);
      for (int f = 0; f < Room::FIELD_COUNT; ++f) {
        EXPECT_EQ(lines[names[f]].number,
                  loaded.roomLines[roomX(static_cast<int32_t>(i))][roomY(static_cast<int32_t>(i))]
                      .field[f])
            << i << " " << names[f];
      }
    }
  }
}

}  // namespace

}  // namespace derelict

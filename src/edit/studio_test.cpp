/*
 * Checks the Story Studio's two JSON accounts, studioValues and studioCheck, and
 * walkthroughArrivals beneath them. Each test builds a story from blankStory, writes it with
 * storyText and hands that text to the studio, then looks in the answer either for an exact run of
 * JSON or for values read back through JsonReader. Many stories go through readBack first, so
 * their findings carry the lines of the file. The expected values come from storycheck's own
 * functions (checkStory, checkReport, summaryLine, walkthroughScript), so a change to either side
 * shows here.
 */
#include "edit/studio.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/check.h"
#include "support/hard_stories.h"
#include "support/json_reader.h"
#include "support/story_text.h"
#include "world/story.h"

namespace derelict {

namespace {

// A winnable story: open passages everywhere, every text empty.
Story openStory() {
  Story story = blankStory();
  openAllPassages(story);
  return story;
}

// `story` as the game reads it back from its file, with the line of every value.
Story readBack(const Story& story) {
  Story read;
  LoadError error;
  // EXPECT_TRUE does not stop the test, so a file parseStory refuses is reported and the test goes
  // on with whatever `read` then holds.
  EXPECT_TRUE(parseStory("F", storyText(story), read, error)) << error.message();
  return read;
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The next search starts one byte past the last match, so matches may overlap: "aa" is counted
  // twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(Finding, NamesTheRoomAndFieldItConcerns) {
  Story story = openStory();
  // A description that does not end in a space draws the "does not end" finding expected below.
  story.rooms[1][2].description = "No final space.";
  story.rooms[3][0].exitWest = false;  // the passage west from [2][0] is now one-way
  story.rooms[0][3].hasAlien = true;   // dead from the start
  story.introduction[1] = "Also no space.";
  // Read back so that every finding can carry the line of its value in `text`.
  story = readBack(story);
  const std::string text = storyText(story);
  const std::vector<Finding> findings = checkStory(story, searchStory(story), text);
  struct Expected {
    int x, y, field;
    const char* start;
  };
  // The order here is the order in which checkStory gives the findings, and the count must match
  // exactly; x, y and field are -1 for a text outside the records.
  const Expected expected[] = {
      {-1, -1, -1, "introduction line 2 does not end"},
      {0, 3, Room::ALIEN_HEALTH, "room [0][3] has an alien that is dead"},
      {1, 2, Room::DESCRIPTION, "the description of room [1][2] does not end"},
      {2, 0, Room::EXIT_EAST, "the passage east from room [2][0]"},
  };
  ASSERT_EQ(findings.size(), std::size(expected));
  for (size_t i = 0; i < findings.size(); ++i) {
    SCOPED_TRACE(findings[i].message);
    // rfind(prefix, 0) returns 0 only when the message starts with `prefix`, so only the start of
    // each message is pinned.
    EXPECT_EQ(findings[i].message.rfind(expected[i].start, 0), 0u);
    EXPECT_EQ(findings[i].roomX, expected[i].x);
    EXPECT_EQ(findings[i].roomY, expected[i].y);
    EXPECT_EQ(findings[i].field, expected[i].field);
  }
  // The findings that need no search, and those of the search, make up checkStory's.
  story.rooms[0][0].exitEast = story.rooms[0][0].exitSouth = false;
  story.rooms[1][0].exitWest = story.rooms[0][1].exitNorth = false;
  story = readBack(story);
  const SearchResult search = searchStory(story);
  const std::vector<Finding> all = checkStory(story, search, storyText(story));
  const std::vector<Finding> rules = checkStoryRules(story, storyText(story));
  const std::vector<Finding> searched = checkStorySearch(story, search);
  // Only the counts are compared: the findings that need no search and the search's findings
  // together number exactly checkStory's.
  EXPECT_EQ(all.size(), rules.size() + searched.size());
  ASSERT_EQ(searched.size(), 1u);
  EXPECT_EQ(searched[0].message, "room [0][0] can never be reached from the start room");
}

TEST(StudioValues, GivesTheShipTheFieldsAndEveryValueWithItsPlace) {
  const std::string json = studioValues("F", storyText(openStory()));
  // Exact text: this pins the key order and the ", " and ": " spacing of the writer, not only the
  // values.
  EXPECT_NE(
      json.find("\"map\": {\"width\": 5, \"height\": 4, \"start\": [2, 3], \"final\": [4, 1]}"),
      std::string::npos);
  // 10 and 15 are field indexes, the same numbers the "fields" list is indexed by.
  EXPECT_NE(json.find("{\"word\": \"east\", \"exit\": 10, \"key\": 15}"), std::string::npos);
  // Room [0][0] has no way north or west; room [4][3] none south or east.
  EXPECT_NE(json.find("{\"x\": 0, \"y\": 0, \"ways\": [null, [0, 1], [1, 0], null], "
                      "\"alien\": null, \"items\": [], \"exits\": [null, {\"key\": 0, "
                      "\"locked\": false}, {\"key\": 0, \"locked\": false}, null], "
                      "\"happenings\": []}"),
            std::string::npos)
      << json.substr(json.find("{\"x\": 0, \"y\": 0"), 300);
  // Room [4][3] has [4, 2] to the north and [3, 3] to the west, so y grows toward the south.
  EXPECT_NE(json.find("{\"x\": 4, \"y\": 3, \"ways\": [[4, 2], null, null, [3, 3]], "
                      "\"alien\": null, \"items\": [], \"exits\": [{\"key\": 0, "
                      "\"locked\": false}, null, null, {\"key\": 0, \"locked\": false}], "
                      "\"happenings\": []}"),
            std::string::npos)
      << json.substr(json.find("{\"x\": 4, \"y\": 3"), 300);
  // Every value object begins with {"what": , so this counts the values; 364 is the count of the
  // next test's 2 + ROOM_COUNT * FIELD_COUNT + 2 for this ship.
  EXPECT_EQ(occurrences(json, "{\"what\": "), 364u);
  // Line 3 is room [0][0]'s description, an empty text right after two empty lines.
  EXPECT_NE(json.find("{\"what\": \"description\", \"x\": 0, \"y\": 0, \"field\": 0, \"kind\": "
                      "\"text\", \"line\": 3, \"start\": 2, \"end\": 2, \"value\": \"\"}"),
            std::string::npos);
  EXPECT_NE(json.find("\"error\": null}"), std::string::npos);
  // The start state is written by writeStartState; "rooms" is empty because nothing has happened
  // to any room yet.
  EXPECT_NE(
      json.find("\"play\": {\"start\": {\"x\": 2, \"y\": 3, \"health\": 15, \"medpacs\": 0, "
                "\"keyLevel\": 1, \"damage\": 2, \"weapon\": \"blaster pistol\", \"rooms\": []}, "
                "\"health\": 15, \"medpacs\": 20, \"weapons\": [{\"damage\": 2, \"name\": "
                "\"blaster pistol\"}, {\"damage\": 4, \"name\": \"concussion rifle\"}, "
                "{\"damage\": 12, \"name\": \"hyper-destroyer\"}], \"happenings\": [{\"name\": "
                "\"alienDead\", \"label\": \"alien dead\"}, {\"name\": \"keyTaken\", \"label\": "
                "\"key taken\"}, {\"name\": \"medpacTaken\", \"label\": \"medpac taken\"}, "
                "{\"name\": \"rifleTaken\", \"label\": \"rifle taken\"}]}"),
      std::string::npos)
      << json.substr(0, 600);
}

TEST(StudioValues, IsOneJsonDocumentOfEveryRoomAndValue) {
  Story story = openStory();
  story.introduction[1] = "Rub\x7fout. ";
  const std::string text = storyText(story);
  const Json json = JsonReader(studioValues("F", text)).document();
  EXPECT_EQ(json["map"]["width"].number, MAP_WIDTH);
  EXPECT_EQ(json["fields"].items.size(), static_cast<size_t>(Room::FIELD_COUNT));
  // Each field named for the author beside its name in the file, and each text outside the
  // records: the words are there, and no two fields share a label.
  for (size_t f = 0; f < json["fields"].items.size(); ++f) {
    const Json& field = json["fields"].items[f];
    EXPECT_EQ(field["name"].text, FIELDS[f].name);
    EXPECT_FALSE(field["hint"].text.empty()) << field["name"].text;
    for (size_t g = 0; g < f; ++g) {
      EXPECT_NE(field["label"].text, json["fields"].items[g]["label"].text);
    }
  }
  EXPECT_EQ(json["fields"].items[Room::HAS_ALIEN]["label"].text, "An alien here");
  EXPECT_EQ(json["fields"].items[Room::ALIEN_HEALTH]["label"].text, "Its strength");
  // Four texts sit outside the records, two before them and two after, and the last is labelled as
  // the ending of shoot.
  ASSERT_EQ(json["texts"].items.size(), 4u);
  EXPECT_EQ(json["texts"].items[3]["label"].text, "The ending of shoot");
  EXPECT_EQ(json["directions"].items.size(), static_cast<size_t>(DIRECTION_COUNT));
  const std::vector<Json>& fields = json["fields"].items;
  // "holds" gives field indexes, so they are checked by looking up the name of the field each one
  // points at.
  EXPECT_EQ(fields[static_cast<size_t>(json["holds"]["strength"].number)]["name"].text,
            "alienHealth");
  EXPECT_EQ(fields[static_cast<size_t>(json["holds"]["comm"].number)]["name"].text,
            "hasCommStation");
  const std::vector<Json>& rooms = json["rooms"].items;
  ASSERT_EQ(rooms.size(), static_cast<size_t>(ROOM_COUNT));
  // Room r of the list is the room at roomX(r), roomY(r); the room lambda in a later test relies
  // on this order.
  for (int r = 0; r < ROOM_COUNT; ++r) {
    EXPECT_EQ(rooms[r]["x"].number, roomX(r));
    EXPECT_EQ(rooms[r]["y"].number, roomY(r));
    EXPECT_EQ(rooms[r]["ways"].items.size(), static_cast<size_t>(DIRECTION_COUNT));
  }
  const std::vector<Json>& values = json["values"].items;
  // The values come in read order: the two introduction lines first (values[1] is
  // introduction[1]), then every field of every room, then the two texts after the records.
  ASSERT_EQ(values.size(), 2u + ROOM_COUNT * Room::FIELD_COUNT + 2u);
  EXPECT_EQ(values[1]["value"].text, "Rub\x7fout. ");
  EXPECT_NE(studioValues("F", text).find("\"Rub\\u007fout. \""), std::string::npos);
  EXPECT_TRUE(json["error"].isNull);
}

// The names of what studioValues says can happen to rooms[x][y] of the file `text`.
std::vector<std::string> happeningsOf(const std::string& text, int x, int y) {
  // The file is read afresh for each call; when no room has this x and y, the result is empty.
  const Json json = JsonReader(studioValues("F", text)).document();
  std::vector<std::string> names;
  for (const Json& room : json["rooms"].items) {
    if (room["x"].number != x || room["y"].number != y) continue;
    for (const Json& name : room["happenings"].items) names.push_back(name.text);
  }
  return names;
}

TEST(StudioValues, SaysWhatCanHappenToEachRoom) {
  using Names = std::vector<std::string>;
  Story story = openStory();
  story.rooms[0][0].hasAlien = true;  // of strength 0: nothing to kill
  story.rooms[1][0].hasAlien = true;
  story.rooms[1][0].alienHealth = 8;
  story.rooms[2][0].alienHealth = 5;  // an alien that cannot be shot, dead in a state all the same
  story.rooms[3][0].hasKey = story.rooms[3][0].hasRifle = true;
  // The medpac gives medpacTaken, but the comm station adds nothing, since it is none of
  // HAPPENINGS.
  story.rooms[4][0].hasMedpac = story.rooms[4][0].hasCommStation = true;
  const std::string text = storyText(story);
  const struct {
    int x, y;
    Names names;
  } cases[] = {
      {0, 0, {}},
      {1, 0, {"alienDead"}},
      {2, 0, {"alienDead"}},
      {3, 0, {"keyTaken", "rifleTaken"}},
      {4, 0, {"medpacTaken"}},
      {2, 3, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(happeningsOf(text, c.x, c.y), c.names) << "room [" << c.x << "][" << c.y << "]";
  }
  // A refused file: the rooms read before its error say theirs, the rooms after it nothing.
  story.rooms[4][3].hasKey = true;
  const std::string whole = storyText(story);
  // The file is cut after the first newline past its middle, so it ends early. Room [1][0] lies
  // before the cut, while room [4][3], with its new key, lies after it.
  const std::string refused = whole.substr(0, whole.find("\n", whole.size() / 2) + 1);
  EXPECT_EQ(happeningsOf(refused, 1, 0), Names{"alienDead"});
  EXPECT_EQ(happeningsOf(refused, 4, 3), Names{});
}

// What the map draws of rooms[x][y] comes from the engine: its alien, its items and which of its
// exits the start's key level does not open.
TEST(StudioValues, SaysWhatEachRoomHoldsAndWhichExitsAreLocked) {
  Story story = openStory();
  story.rooms[1][0].hasAlien = true;
  story.rooms[1][0].alienHealth = 8;
  story.rooms[2][0].alienHealth = 5;  // cannot be shot
  story.rooms[3][0].hasKey = story.rooms[3][0].hasRifle = true;
  story.rooms[4][0].hasMedpac = story.rooms[4][0].hasCommStation = true;
  // Key 2 is above the start's key level of 1, so the exit is reported locked. Key 1 on the east
  // exit is not above it, so that exit is not.
  story.rooms[1][0].keySouth = 2;  // above the start's level 1
  story.rooms[1][0].keyEast = 1;
  const Json json = JsonReader(studioValues("F", storyText(story))).document();
  // rooms[] is in roomIndex order, so a room is found by its position rather than by a search.
  const auto room = [&json](int x, int y) -> const Json& {
    return json["rooms"].items[roomIndex(x, y)];
  };
  EXPECT_EQ(room(1, 0)["alien"]["strength"].number, 8);
  EXPECT_TRUE(room(1, 0)["alien"]["shootable"].flag);
  EXPECT_EQ(room(2, 0)["alien"]["strength"].number, 5);
  EXPECT_FALSE(room(2, 0)["alien"]["shootable"].flag);
  EXPECT_TRUE(room(0, 0)["alien"].isNull);
  const auto items = [&room](int x, int y) {
    std::vector<std::string> names;
    for (const Json& name : room(x, y)["items"].items) names.push_back(name.text);
    return names;
  };
  // Items come in the fixed order medpac, key, rifle, comm, whatever order they were set in.
  EXPECT_EQ(items(3, 0), (std::vector<std::string>{"key", "rifle"}));
  EXPECT_EQ(items(4, 0), (std::vector<std::string>{"medpac", "comm"}));
  const Json& exits = room(1, 0)["exits"];
  EXPECT_TRUE(exits.items[static_cast<int>(Direction::NORTH)].isNull);
  EXPECT_EQ(exits.items[static_cast<int>(Direction::SOUTH)]["key"].number, 2);
  EXPECT_TRUE(exits.items[static_cast<int>(Direction::SOUTH)]["locked"].flag);
  EXPECT_EQ(exits.items[static_cast<int>(Direction::EAST)]["key"].number, 1);
  EXPECT_FALSE(exits.items[static_cast<int>(Direction::EAST)]["locked"].flag);
}

TEST(StudioValues, AFileThatEndsEarlySaysSo) {
  const std::string text = storyText(openStory());
  // Same cut as in SaysWhatCanHappenToEachRoom: the read runs out, so "atEnd" is true and nothing
  // was found.
  const std::string cut = text.substr(0, text.find("\n", text.size() / 2) + 1);
  const Json json = JsonReader(studioValues("F", cut)).document();
  EXPECT_TRUE(json["error"]["atEnd"].flag);
  EXPECT_FALSE(json["error"]["offMap"].flag);
  EXPECT_EQ(json["error"]["found"].text, "");
  std::string offMap = text;
  // 19 is the length of the pattern. The swap edits the first line that matches, room [0][0]'s
  // flag line, into a value the read refuses as leading off the map, so this time the file is not
  // cut short.
  offMap.replace(offMap.find("0 0 0 0 0 0 0 1 1 0"), 19, "0 0 0 0 0 0 1 1 1 0");
  const Json refused = JsonReader(studioValues("F", offMap)).document();
  EXPECT_FALSE(refused["error"]["atEnd"].flag);
  EXPECT_TRUE(refused["error"]["offMap"].flag);
}

TEST(StudioValues, QuotesTextsByteForByteAndGivesARefusalAsData) {
  Story story = openStory();
  story.introduction[0] = "Say \"hi\"\\ \xc3\xa9\t";
  std::string text = storyText(story);
  text.replace(text.find("0 0 0 0 0 0 0 1 1 0"), 1, "true");  // searched of room [0][0]
  const std::string json = studioValues("F", text);
  EXPECT_NE(json.find("\"value\": \"Say \\\"hi\\\"\\\\ \xc3\xa9\\u0009\"}"), std::string::npos)
      << json.substr(0, 900);
  // The message in "error" keeps the file's name and line ("F:5:"), unlike a finding's message in
  // studioCheck.
  EXPECT_NE(json.find("\"error\": {\"message\": \"F:5: expected a flag (0 or 1) for searched of "
                      "room [0][0], found \\\"true\\\"\", \"line\": 5, \"x\": 0, \"y\": 0, "
                      "\"field\": 2, \"expected\": \"flag\", \"found\": \"true\", \"atEnd\": "
                      "false, \"offMap\": false}"),
            std::string::npos)
      << json.substr(json.find("\"error\""));
}

TEST(StudioCheck, GivesStorychecksAccountAsData) {
  Story story = openStory();
  story.rooms[1][2].description = "No final space.";
  story = readBack(story);
  const std::string text = storyText(story);
  const SearchResult search = searchStory(story);
  const CheckReport report = checkReport("F", story, search, text);

  // Without search there is no summary at all, but the warning that needs no search is already
  // there with its line, room and field.
  const std::string quick = studioCheck("F", text, false);
  EXPECT_EQ(quick.find("\"summary\""), std::string::npos);
  EXPECT_NE(quick.find("{\"severity\": \"warning\", \"line\": 33, \"message\": \"the description "
                       "of room [1][2] does not end in a space, so its last line will not print "
                       "as written\", \"x\": 1, \"y\": 2, \"field\": 0}"),
            std::string::npos)
      << quick;

  const std::string full = studioCheck("F", text, true);
  EXPECT_NE(full.find("\"summary\": \"" + summaryLine("F", search) + "\""), std::string::npos);
  std::string lines = report.warnings + report.notes + report.summary;
  for (size_t at = lines.find('\n'); at != std::string::npos; at = lines.find('\n', at + 2)) {
    lines.replace(at, 1, "\\u000a");
  }
  EXPECT_NE(full.find("\"lines\": \"" + lines + "\""), std::string::npos) << full.substr(0, 400);
  // This builds the expected JSON array by hand: a comma goes before every line but the first,
  // which follows the '['.
  std::string script = "\"walkthrough\": [";
  for (const std::string& line : walkthroughScript(search)) {
    script += (script.back() == '[' ? "\"" : ", \"") + line + "\"";
  }
  EXPECT_NE(full.find(script + "]"), std::string::npos);

  // The findings of the search are among the findings: a room closed off from the start.
  Story closed = openStory();
  // Room [0][0] is closed off as in the Finding test, so the search finds it unreachable.
  closed.rooms[0][0].exitEast = closed.rooms[0][0].exitSouth = false;
  closed.rooms[1][0].exitWest = closed.rooms[0][1].exitNorth = false;
  const Json account = JsonReader(studioCheck("F", storyText(closed), true)).document();
  bool unreached = false;
  bool why = false;
  for (const Json& finding : account["findings"].items) {
    unreached = unreached ||
                finding["message"].text == "room [0][0] can never be reached from the start room";
    // and after the warnings, the note that says why, at its room
    why = why ||
          (finding["severity"].text == "note" &&
           finding["message"].text == "no exit leads into room [0][0] from the rest of the ship" &&
           finding["x"].number == 0 && finding["y"].number == 0 &&
           finding["line"].number == fieldLine(0, 0, Room::DESCRIPTION));
  }
  EXPECT_TRUE(unreached);
  EXPECT_TRUE(why) << account["findings"].items.size();
  EXPECT_EQ(account["stateLimit"].number, static_cast<long long>(SEARCH_STATE_LIMIT));

  // A one-line file is refused. "lines" keeps the "F:1:" prefix, while the error finding's message
  // drops it and gives the line as a number.
  const std::string refused = studioCheck("F", "one line\n", true);
  EXPECT_NE(refused.find("{\"refused\": true, \"lines\": \"F:1: expected the introduction line 2, "
                         "found the end of the file\\u000a\", \"findings\": [{\"severity\": "
                         "\"error\", \"line\": 1, \"message\": \"expected the introduction line 2, "
                         "found the end of the file\","),
            std::string::npos)
      << refused;

  // A line missing from a record: the note on the room where the count went wrong follows the
  // error, as the play page shows it.
  std::string missing = storyText(openStory());
  const size_t at = missing.find('\n', missing.find('\n', missing.find('\n') + 1) + 1);
  missing.erase(at, missing.find('\n', at + 1) - at);  // room [0][0]'s look text
  const Json shifted = JsonReader(studioCheck("F", missing, false)).document();
  // Exactly two findings: the read's error, then the note naming where the count went wrong.
  ASSERT_EQ(shifted["findings"].items.size(), 2u) << shifted["lines"].text;
  const Json& note = shifted["findings"].items[1];
  EXPECT_EQ(note["severity"].text, "note");
  // The note's line in "lines" must start right after the first newline, which means it directly
  // follows the error line.
  EXPECT_EQ(shifted["lines"].text.find("F:" + std::to_string(note["line"].number) +
                                       ": note: " + note["message"].text),
            shifted["lines"].text.find('\n') + 1)
      << shifted["lines"].text;
}

// One way from the start room to the final room: east past an alien, east to a key, then north
// through a door that needs it, and north again.
Story corridorStory() {
  Story story = blankStory();
  // setExit opens one direction only. West from [4][3] stays shut, which the walkthrough test
  // relies on.
  setExit(story.rooms[2][3], Direction::EAST, true);
  setExit(story.rooms[3][3], Direction::EAST, true);
  setExit(story.rooms[4][3], Direction::NORTH, true);
  // The door north out of [4][3] needs key level 2, one above the start's, so the key in that room
  // must be taken first.
  setKey(story.rooms[4][3], Direction::NORTH, 2);
  setExit(story.rooms[4][2], Direction::NORTH, true);
  story.rooms[3][3].hasAlien = true;
  story.rooms[3][3].alienHealth = 3;
  story.rooms[4][3].hasKey = true;
  // Read back like the other stories, so the checks see the lines of the file.
  return readBack(story);
}

TEST(WalkthroughArrivals, GivesTheStateOfEachFirstArrival) {
  const Story story = corridorStory();
  // Two shots kill the alien of strength 3. The "west" from [4][3] finds no exit, and the "east"
  // that follows runs into the map's edge, so neither moves.
  const Arrivals arrivals = walkthroughArrivals(
      story, {"east", "shoot", "shoot", "east", "west", "east", "take key", "north", "north"});
  StartState expected;
  EXPECT_TRUE(arrivals.arrived[START_X][START_Y]);
  EXPECT_EQ(arrivals.state[START_X][START_Y], expected);
  // On arrival at [3][3] only x differs from the start: the alien there has not been shot yet.
  expected.x = 3;
  EXPECT_EQ(arrivals.state[3][3], expected);
  expected.x = 4;
  // Health is 13 by the time [4][3] is reached, 2 below the start's 15, after the fight in [3][3].
  expected.health = 13;
  expected.rooms[3][3].alienDead = true;
  EXPECT_EQ(arrivals.state[4][3], expected);  // the first arrival, not the second
  expected.y = 2;
  expected.keyLevel = 2;
  expected.rooms[4][3].keyTaken = true;
  EXPECT_EQ(arrivals.state[4][2], expected);
  // The final room is reached with nothing changed since [4][2] but y.
  expected.y = 1;
  EXPECT_EQ(arrivals.state[FINAL_X][FINAL_Y], expected);
  int arrived = 0;
  for (const auto& column : arrivals.arrived) {
    for (bool room : column) arrived += room;
  }
  // Only the five corridor rooms are ever stood in.
  EXPECT_EQ(arrived, 5);
  // The path: each room once a stay, a way that has no exit ("west") no step.
  const std::vector<std::pair<int32_t, int32_t>> path{{2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 1}};
  EXPECT_EQ(arrivals.path, path);

  // Commands after the end of the game change nothing.
  const Arrivals ended = walkthroughArrivals(story, {"exit", "", "east"});
  EXPECT_FALSE(ended.arrived[3][3]);
}

TEST(StudioCheck, GivesTheStateOfTheWalkthroughsArrivals) {
  const Story story = corridorStory();
  const Json account = JsonReader(studioCheck("F", storyText(story), true)).document();
  const std::vector<Json>& arrivals = account["arrivals"].items;
  ASSERT_EQ(arrivals.size(), 5u);
  // Row by row: the final room's first.
  const Json& bridge = arrivals[0];
  EXPECT_EQ(bridge["x"].number, FINAL_X);
  EXPECT_EQ(bridge["y"].number, FINAL_Y);
  EXPECT_EQ(bridge["health"].number, 13);
  EXPECT_EQ(bridge["medpacs"].number, 0);
  EXPECT_EQ(bridge["keyLevel"].number, 2);
  EXPECT_EQ(bridge["weapon"].text, "blaster pistol");
  const std::vector<Json>& rooms = bridge["rooms"].items;
  // Only the rooms to which something has happened are listed, in row order and then x order:
  // [3][3] with its dead alien, then [4][3] with its key taken.
  ASSERT_EQ(rooms.size(), 2u);
  EXPECT_EQ(rooms[0]["x"].number, 3);
  EXPECT_EQ(rooms[0]["y"].number, 3);
  EXPECT_TRUE(rooms[0]["alienDead"].flag);
  EXPECT_FALSE(rooms[0]["keyTaken"].flag);
  EXPECT_EQ(rooms[1]["x"].number, 4);
  EXPECT_TRUE(rooms[1]["keyTaken"].flag);
  EXPECT_EQ(arrivals[4]["x"].number, 4);  // the last row: the start room's neighbours
  EXPECT_EQ(arrivals[4]["y"].number, 3);
  // The walkthrough's path, and which rooms some game reaches, row by row.
  const std::vector<Json>& path = account["path"].items;
  ASSERT_EQ(path.size(), 5u);
  EXPECT_EQ(path[2].items[0].number, 4);
  EXPECT_EQ(path[2].items[1].number, 3);
  // "reached" holds one entry per room in row order, at index MAP_WIDTH * y + x.
  const std::vector<Json>& reached = account["reached"].items;
  ASSERT_EQ(reached.size(), static_cast<size_t>(ROOM_COUNT));
  // Index 0 is room [0][0], which no door of the corridor leads to.
  EXPECT_EQ(reached[0].text, "no");
  EXPECT_EQ(reached[MAP_WIDTH * FINAL_Y + FINAL_X].text, "yes");
  EXPECT_EQ(reached[MAP_WIDTH * 3 + 3].text, "yes");

  // No walkthrough, no arrivals and no path; the final room is out of reach.
  Story closed = corridorStory();
  // Shutting the last door north leaves the final room out of reach, so the search gives no
  // walkthrough.
  closed.rooms[4][2].exitNorth = false;
  const Json none = JsonReader(studioCheck("F", storyText(closed), true)).document();
  EXPECT_TRUE(none["arrivals"].items.empty());
  EXPECT_TRUE(none["path"].items.empty());
  EXPECT_EQ(none["reached"].items[MAP_WIDTH * FINAL_Y + FINAL_X].text, "no");
}

TEST(StudioCheck, GivesNotesAmongTheFindingsInTheOrderOfTheirLines) {
  Story story = openStory();
  story.rooms[0][0].hasKey = true;
  story.rooms[0][0].lookText = "A key. ";       // a note at line 4
  story.rooms[1][2].description = "No space.";  // a warning at line 33
  story.rooms[4][1].description = "The end. ";  // a note at line 88
  const std::string text = storyText(story);
  // The findings must come in line order whether or not the search runs.
  for (const bool search : {false, true}) {
    const std::string json = studioCheck("F", text, search);
    const size_t key = json.find(
        "{\"severity\": \"note\", \"line\": 4, \"message\": \"the lookText of "
        "room [0][0] mentions the key");
    const size_t space = json.find("{\"severity\": \"warning\", \"line\": 33,");
    const size_t end = json.find("{\"severity\": \"note\", \"line\": 88,");
    ASSERT_NE(end, std::string::npos) << json.substr(0, 900);
    EXPECT_LT(key, space);
    EXPECT_LT(space, end);
    // Only the searched run is checked for the "F:4: note:" line, in the same form as storycheck's
    // output.
    if (search) {
      EXPECT_NE(json.find("F:4: note: the lookText"), std::string::npos);
    }
  }
}

TEST(StudioCheck, ALongSearchTellsHowFarItHasCome) {
  std::vector<HardStory> hard = hardStories();
  ASSERT_FALSE(hard.empty());
  // The hard stories take few states now; strong aliens with the medpacs spread take more.
  hard.push_back({"strong aliens", randomStrongStory(14)});
  std::vector<size_t> told;
  size_t most = 0;
  for (const HardStory& h : hard) {
    told.clear();
    // The callback is given the number of states kept so far. Every report must be a whole
    // multiple of SEARCH_PROGRESS_STEP.
    searchStory(h.story, SEARCH_STATE_LIMIT, [&](size_t states) { told.push_back(states); });
    for (size_t states : told) EXPECT_EQ(states % SEARCH_PROGRESS_STEP, 0u) << h.name;
    most = std::max(most, told.size());
  }
  // The test fails when none of the searches reports even once.
  EXPECT_GT(most, 0u) << "no hard story's search kept " << SEARCH_PROGRESS_STEP << " states";
}

}  // namespace

}  // namespace derelict

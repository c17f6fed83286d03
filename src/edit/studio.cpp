/*
 * Builds the JSON the Studio reads. studioValues describes the map, the play settings, the field
 * and text labels, and each room's neighbours, holdings and possible happenings. It also gives
 * every value's byte place in the file and any load failure. studioCheck reports a refused file on
 * its own; otherwise it runs the rule checks and, when asked, the full search with its verdict,
 * walkthrough and the state on first arrival at each room. walkthroughArrivals gets those states
 * by replaying the walkthrough in a silent GameSession, and writeStartState writes them in the
 * same shape as the play-test's start state.
 */
#include "edit/studio.h"

#include <cstdlib>
#include <iterator>
#include <ostream>
#include <utility>
#include <vector>

#include "check/causes.h"
#include "check/check.h"
#include "check/report.h"
#include "check/text_notes.h"
#include "check/verdict.h"
#include "edit/field_words.h"
#include "edit/story_edit.h"
#include "game/weapon.h"
#include "support/console.h"
#include "support/json.h"
#include "world/story.h"

namespace derelict {

namespace {

// Writes the place rooms[x][y] as [x, y].
void writePlace(JsonWriter& json, int x, int y) {
  json.beginArray().number(x).number(y).endArray();
}

// Writes one value read from `text` with its place; `value` a string for a text, else a number.
void writeValue(JsonWriter& json, const ReadValue& v, const std::string& text) {
  // The token is the value's exact bytes. Flags and numbers both go through strtoll, so a flag
  // comes out as the number 0 or 1.
  const std::string token = text.substr(v.start, v.end - v.start);
  json.beginObject().key("what").string(v.what).key("x").number(v.roomX).key("y").number(v.roomY);
  json.key("field").number(v.field).key("kind").string(kindName(v.kind));
  json.key("line").number(v.line).key("start").number(static_cast<int64_t>(v.start));
  json.key("end").number(static_cast<int64_t>(v.end)).key("value");
  if (v.kind == ValueKind::TEXT) {
    json.string(token);
  } else {
    json.number(std::strtoll(token.c_str(), nullptr, 10));
  }
  json.endObject();
}

void writeError(JsonWriter& json, const LoadError& e) {
  // A file the game accepts gives "error": null rather than an empty object.
  if (e.failure == LoadFailure::NONE) {
    json.null();
    return;
  }
  json.beginObject().key("message").string(e.message()).key("line").number(e.line);
  json.key("x").number(e.roomX).key("y").number(e.roomY).key("field").number(e.field);
  json.key("expected").string(kindName(e.expected)).key("found").string(e.found);
  json.key("atEnd").boolean(e.atEnd).key("offMap").boolean(e.exitOffMap).endObject();
}

void writeFinding(JsonWriter& json, const char* severity, const Finding& f) {
  json.beginObject().key("severity").string(severity).key("line").number(f.line);
  json.key("message").string(f.message).key("x").number(f.roomX).key("y").number(f.roomY);
  json.key("field").number(f.field).endObject();
}

// Writes the member "findings": `warnings` and `notes`, one a line, in the order of their lines
// (of two at one line, the warning first).
void writeFindings(JsonWriter& json, const std::vector<Finding>& warnings,
                   const std::vector<Finding>& notes) {
  json.key("findings").beginArray();
  // Merges two lists assumed sorted by line. `n` walks the notes, and only notes on a strictly
  // earlier line are flushed before each warning. Example: warnings at 5 and 9 with notes at 5 and
  // 7 give warning 5, note 5, note 7, warning 9.
  size_t n = 0;
  for (const Finding& f : warnings) {
    for (; n < notes.size() && notes[n].line < f.line; ++n) {
      writeFinding(json.lineBreak(), "note", notes[n]);
    }
    writeFinding(json.lineBreak(), "warning", f);
  }
  for (; n < notes.size(); ++n) writeFinding(json.lineBreak(), "note", notes[n]);
  json.endArray();
}

// Writes what rooms[x][y] (`room`) holds as the map draws it: "alien" (null, or its strength and
// whether shoot can reach it), "items" (the names of those it holds) and "exits" (for each
// direction, null or its key level and whether move refuses it at the start's key level). Ends
// the "ways" array before them.
void writeHoldings(JsonWriter& json, const Room& room, int x, int y) {
  // An ostream with no buffer discards what it is given, so the text that move prints goes
  // nowhere.
  std::ostream sink(nullptr);
  Console console(sink, sink);
  json.endArray().key("alien");
  // A room with strength but no alien flag still shows an alien, marked not shootable, since
  // "shootable" comes from the flag alone.
  if (room.hasAlien || room.alienHealth > 0) {
    json.beginObject().key("strength").number(room.alienHealth);
    json.key("shootable").boolean(room.hasAlien).endObject();
  } else {
    json.null();
  }
  json.key("items").beginArray();
  for (const auto& [held, name] : {std::pair{room.hasMedpac, "medpac"},
                                   {room.hasKey, "key"},
                                   {room.hasRifle, "rifle"},
                                   {room.hasCommStation, "comm"}}) {
    if (held) json.string(name);
  }
  json.endArray().key("exits").beginArray();
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    const Direction direction = static_cast<Direction>(d);
    if (!exitOf(room, direction)) {
      json.null();
      continue;
    }
    // Trial move on a copy whose alien strength is zeroed, so a living alien cannot block leaving.
    // It uses a fresh Player placed here, so the only thing that can stop it is the exit's key
    // level.
    Room doors = room;
    doors.alienHealth = 0;
    Player walker(console);
    walker.posX = x;
    walker.posY = y;
    doors.move(direction, walker, console);
    const bool moved = walker.posX != x || walker.posY != y;
    json.beginObject().key("key").number(keyOf(room, direction));
    // An exit leading off the map is never called locked, even though the move there also fails.
    json.key("locked").boolean(!moved && onMap(x + DIRECTIONS[d].dx, y + DIRECTIONS[d].dy));
    json.endObject();
  }
  json.endArray();
}

}  // namespace

std::string studioValues(const std::string& name, const std::string& text) {
  const StoryValues read = storyValues(name, text);
  JsonWriter json;
  json.beginObject().key("map").beginObject();
  json.key("width").number(MAP_WIDTH).key("height").number(MAP_HEIGHT);
  // Start and final places come from the fixed constants, not from the file, so they appear even
  // for a refused file.
  writePlace(json.key("start"), START_X, START_Y);
  writePlace(json.key("final"), FINAL_X, FINAL_Y);
  json.endObject().lineBreak().key("play").beginObject().key("start");
  // The default StartState is what the play-test starts from unless the author changes it.
  writeStartState(json, StartState{});
  json.key("health").number(MEDPAC_CEILING).key("medpacs").number(STACK_CAPACITY);
  json.key("weapons").beginArray();
  // One entry per weapon damage, each paired with the name the game gives that damage.
  for (const int32_t damage : {START_DAMAGE, RIFLE_DAMAGE, HYPER_DESTROYER_DAMAGE}) {
    json.beginObject().key("damage").number(damage).key("name").string(weaponName(damage));
    json.endObject();
  }
  json.endArray().key("happenings").beginArray();
  for (size_t h = 0; h < std::size(HAPPENINGS); ++h) {
    json.beginObject().key("name").string(HAPPENINGS[h].name);
    json.key("label").string(HAPPENING_LABELS[h]).endObject();
  }
  json.endArray().endObject().lineBreak().key("fields").beginArray();
  for (int f = 0; f < Room::FIELD_COUNT; ++f) {
    json.beginObject().key("name").string(FIELDS[f].name);
    json.key("kind").string(kindName(FIELDS[f].kind));
    json.key("label").string(FIELD_WORDS[f].label).key("hint").string(FIELD_WORDS[f].hint);
    json.endObject();
  }
  json.endArray().lineBreak().key("texts").beginArray();
  for (const FieldWords& words : STORY_TEXT_WORDS) {
    json.beginObject().key("label").string(words.label).key("hint").string(words.hint);
    json.endObject();
  }
  json.endArray().lineBreak().key("holds").beginObject();
  // Maps each thing the map draws to the Room::Field index of the value holding it.
  json.key("title").number(Room::DESCRIPTION).key("alien").number(Room::HAS_ALIEN);
  json.key("strength").number(Room::ALIEN_HEALTH).key("medpac").number(Room::HAS_MEDPAC);
  json.key("key").number(Room::HAS_KEY).key("rifle").number(Room::HAS_RIFLE);
  json.key("comm").number(Room::HAS_COMM_STATION).endObject();
  json.lineBreak().key("directions").beginArray();
  for (const DirectionInfo& way : DIRECTIONS) {
    json.beginObject().key("word").string(way.word).key("exit").number(way.exitField);
    json.key("key").number(way.keyField).endObject();
  }
  json.endArray().lineBreak().key("rooms").beginArray();
  for (int r = 0; r < ROOM_COUNT; ++r) {
    const int x = roomX(r);
    const int y = roomY(r);
    // "ways" lists the neighbour place in DIRECTIONS order, or null off the map. writeHoldings
    // closes that array.
    json.lineBreak().beginObject().key("x").number(x).key("y").number(y).key("ways").beginArray();
    for (const DirectionInfo& way : DIRECTIONS) {
      if (onMap(x + way.dx, y + way.dy)) {
        writePlace(json, x + way.dx, y + way.dy);
      } else {
        json.null();
      }
    }
    // For a refused file, the rooms after the failure are default Rooms, so they draw as empty.
    const Room& room = read.story.rooms[x][y];
    writeHoldings(json, room, x, y);
    json.key("happenings").beginArray();
    // Lists the happenings the room's contents make possible, in the order of HAPPENINGS.
    const RoomState could = possibleHappenings(room);
    for (const Happening& happening : HAPPENINGS) {
      if (could.*happening.member) json.string(happening.name);
    }
    json.endArray().endObject();
  }
  json.endArray().lineBreak().key("values").beginArray();
  // Each value's start and end index the same `text` that was parsed above.
  for (const ReadValue& v : read.values) writeValue(json.lineBreak(), v, text);
  json.endArray().lineBreak().key("error");
  writeError(json, read.error);
  json.endObject();
  // The trailing newline ends the one-line JSON document.
  return json.text() + '\n';
}

Arrivals walkthroughArrivals(const Story& story, const std::vector<std::string>& commands) {
  // The game's texts are not wanted here.
  class Discard : public ByteSink {
   public:
    void append(std::string_view) override {}
  } discard;
  Console console(discard);
  GameSession game(story, console, StartState{});
  game.start();
  Arrivals arrivals;
  // A place joins the path only when it differs from the last one, so commands that stay put add
  // nothing. The state is kept only on the first arrival at a room.
  const auto note = [&arrivals, &game] {
    const Player& player = game.player();
    const std::pair<int32_t, int32_t> here{player.posX, player.posY};
    if (arrivals.path.empty() || arrivals.path.back() != here) arrivals.path.push_back(here);
    if (arrivals.arrived[player.posX][player.posY]) return;
    arrivals.arrived[player.posX][player.posY] = true;
    arrivals.state[player.posX][player.posY] = game.state();
  };
  // Records the start room before any command is fed.
  note();
  for (const std::string& command : commands) {
    // Feeding stops once the game no longer waits for a command, for example when it has ended. A
    // command after which the game waits for something else is not noted.
    if (game.pause() != GameSession::Pause::COMMAND) break;
    game.feed(command);
    if (game.pause() == GameSession::Pause::COMMAND) note();
  }
  return arrivals;
}

void writeStartState(JsonWriter& json, const StartState& state) {
  json.beginObject().key("x").number(state.x).key("y").number(state.y);
  json.key("health").number(state.health).key("medpacs").number(state.medpacs);
  json.key("keyLevel").number(state.keyLevel).key("damage").number(state.damage);
  json.key("weapon").string(weaponName(state.damage)).key("rooms").beginArray();
  for (int32_t y = 0; y < MAP_HEIGHT; ++y) {
    for (int32_t x = 0; x < MAP_WIDTH; ++x) {
      const RoomState& room = state.rooms[x][y];
      // Rooms whose state equals the default are left out, and the rest go row by row.
      if (room == RoomState{}) continue;
      json.beginObject().key("x").number(x).key("y").number(y);
      for (const Happening& happening : HAPPENINGS) {
        json.key(happening.name).boolean(room.*happening.member);
      }
      json.endObject();
    }
  }
  json.endArray().endObject();
}

std::string studioCheck(const std::string& name, const std::string& text, bool search,
                        const SearchProgress& progress) {
  Story story;
  LoadError error;
  JsonWriter json;
  json.beginObject();
  if (!parseStory(name, text, story, error)) {
    // The load error becomes the sole "error" finding, and a likely line miscount may follow it as
    // a note.
    const Finding refusal{error.line, error.problem(), error.roomX, error.roomY, error.field};
    json.key("refused").boolean(true).key("lines").string(refusalReport(text, error));
    json.key("findings").beginArray();
    writeFinding(json, "error", refusal);
    const MiscountNote note = lineMiscount(text, error);
    // lineMiscount signals that it found nothing with a line of 0 or less.
    if (note.line > 0) {
      writeFinding(json.lineBreak(), "note",
                   {note.line, note.message, note.roomX, note.roomY, Room::DESCRIPTION});
    }
    json.endArray().key("searched").boolean(false).endObject();
    return json.text() + '\n';
  }
  // Written only for accepted files, both with and without the search.
  json.key("stateLimit").number(static_cast<int64_t>(SEARCH_STATE_LIMIT));
  if (!search) {
    json.key("refused").boolean(false);
    // Without a search only the rules and notes that need no search results are checked.
    writeFindings(json, checkStoryRules(story, text), checkStoryNotes(story));
    json.key("searched").boolean(false).endObject();
    return json.text() + '\n';
  }
  const SearchResult result = searchStory(story, SEARCH_STATE_LIMIT, progress);
  const CheckReport report = checkReport(name, story, result, text);
  json.key("refused").boolean(false).key("lines");
  json.string(report.warnings + report.notes + report.summary);
  writeFindings(json, checkStory(story, result, text), storyNotes(story, result));
  json.key("searched").boolean(true).key("summary").string(summaryLine(name, result));
  json.key("winnable").string(verdictWord(winVerdict(result)));
  json.key("walkthrough").beginArray();
  const std::vector<std::string> script = walkthroughScript(result);
  for (const std::string& line : script) json.string(line);
  json.endArray().lineBreak().key("arrivals").beginArray();
  // The replay feeds result.walkthrough, and only when walkthroughScript gave lines. Otherwise
  // arrivals and path stay empty.
  const Arrivals arrivals =
      script.empty() ? Arrivals{} : walkthroughArrivals(story, result.walkthrough);
  for (int32_t y = 0; y < MAP_HEIGHT; ++y) {
    for (int32_t x = 0; x < MAP_WIDTH; ++x) {
      if (arrivals.arrived[x][y]) writeStartState(json.lineBreak(), arrivals.state[x][y]);
    }
  }
  json.endArray().lineBreak().key("path").beginArray();
  for (const auto& [x, y] : arrivals.path) writePlace(json, x, y);
  json.endArray().lineBreak().key("reached").beginArray();
  // "reached" is flat and row by row: the verdict of rooms[x][y] sits at index y * MAP_WIDTH + x.
  for (int32_t y = 0; y < MAP_HEIGHT; ++y) {
    for (int32_t x = 0; x < MAP_WIDTH; ++x) json.string(verdictWord(roomVerdict(result, x, y)));
  }
  json.endArray().endObject();
  return json.text() + '\n';
}

}  // namespace derelict

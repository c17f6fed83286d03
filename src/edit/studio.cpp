#include "edit/studio.h"

#include <cstdlib>
#include <vector>

#include "check/check.h"
#include "check/report.h"
#include "check/text_notes.h"
#include "check/verdict.h"
#include "edit/story_edit.h"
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

}  // namespace

std::string studioValues(const std::string& name, const std::string& text) {
  const StoryValues read = storyValues(name, text);
  JsonWriter json;
  json.beginObject().key("map").beginObject();
  json.key("width").number(MAP_WIDTH).key("height").number(MAP_HEIGHT);
  writePlace(json.key("start"), START_X, START_Y);
  writePlace(json.key("final"), FINAL_X, FINAL_Y);
  json.endObject().lineBreak().key("fields").beginArray();
  for (const FieldInfo& field : FIELDS) {
    json.beginObject().key("name").string(field.name).key("kind").string(kindName(field.kind));
    json.endObject();
  }
  json.endArray().lineBreak().key("directions").beginArray();
  for (const DirectionInfo& way : DIRECTIONS) {
    json.beginObject().key("word").string(way.word).key("exit").number(way.exitField);
    json.key("key").number(way.keyField).endObject();
  }
  json.endArray().lineBreak().key("rooms").beginArray();
  for (int r = 0; r < ROOM_COUNT; ++r) {
    const int x = roomX(r);
    const int y = roomY(r);
    json.lineBreak().beginObject().key("x").number(x).key("y").number(y).key("ways").beginArray();
    for (const DirectionInfo& way : DIRECTIONS) {
      if (onMap(x + way.dx, y + way.dy)) {
        writePlace(json, x + way.dx, y + way.dy);
      } else {
        json.null();
      }
    }
    json.endArray().endObject();
  }
  json.endArray().lineBreak().key("values").beginArray();
  for (const ReadValue& v : read.values) writeValue(json.lineBreak(), v, text);
  json.endArray().lineBreak().key("error");
  writeError(json, read.error);
  json.endObject();
  return json.text() + '\n';
}

std::string studioCheck(const std::string& name, const std::string& text, bool search,
                        const SearchProgress& progress) {
  Story story;
  LoadError error;
  JsonWriter json;
  json.beginObject();
  if (!parseStory(name, text, story, error)) {
    const Finding refusal{error.line, error.message(), error.roomX, error.roomY, error.field};
    json.key("refused").boolean(true).key("lines").string(refusalReport(text, error));
    json.key("findings").beginArray();
    writeFinding(json, "error", refusal);
    json.endArray().key("searched").boolean(false).endObject();
    return json.text() + '\n';
  }
  if (!search) {
    json.key("refused").boolean(false);
    writeFindings(json, checkStoryRules(story, text), checkStoryNotes(story));
    json.key("searched").boolean(false).endObject();
    return json.text() + '\n';
  }
  const SearchResult result = searchStory(story, SEARCH_STATE_LIMIT, progress);
  const CheckReport report = checkReport(name, story, result, text);
  json.key("refused").boolean(false).key("lines");
  json.string(report.warnings + report.notes + report.summary);
  writeFindings(json, checkStory(story, result, text), checkStoryNotes(story));
  json.key("searched").boolean(true).key("summary").string(summaryLine(name, result));
  json.key("winnable").string(verdictWord(winVerdict(result)));
  json.key("walkthrough").beginArray();
  for (const std::string& line : walkthroughScript(result)) json.string(line);
  json.endArray().lineBreak().key("svg").string(storySvg(story, result)).endObject();
  return json.text() + '\n';
}

}  // namespace derelict

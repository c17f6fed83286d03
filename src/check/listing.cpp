/*
 * Renders a loaded story for inspection in two forms. The first is a plain-text listing in which
 * every value carries the source line it came from. The second is a JSON object that the search
 * result can be appended to. Both walk the introduction, every room record field by field through
 * the FIELDS table, and the endings.
 */
#include <cstdio>
#include <string>

#include "check/report.h"
#include "check/verdict.h"
#include "support/json.h"

namespace derelict {

namespace {

// A record value as the listing writes it: a text as it stands, a flag as 0 or 1, a number.
std::string valueText(const Room& room, const FieldInfo& field) {
  // The NUMBER case breaks out so that the conversion after the switch serves it; the other kinds
  // return inside the switch.
  switch (field.kind) {
    case ValueKind::TEXT:
      return room.*field.text;
    case ValueKind::FLAG:
      return room.*field.flag ? "1" : "0";
    case ValueKind::NUMBER:
      break;
  }
  return std::to_string(room.*field.number);
}

// Writes the same value as JSON: a text as a string, a flag as true or false, a number.
void writeValue(JsonWriter& json, const Room& room, const FieldInfo& field) {
  switch (field.kind) {
    case ValueKind::TEXT:
      json.string(room.*field.text);
      return;
    case ValueKind::FLAG:
      json.boolean(room.*field.flag);
      return;
    case ValueKind::NUMBER:
      json.number(room.*field.number);
      return;
  }
}

}  // namespace

std::string storyRooms(const Story& story) {
  std::string text;
  auto lineOf = [](int line) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%5d  ", line);
    return std::string(buffer);
  };
  for (int i = 0; i < 2; ++i) {
    text += lineOf(story.introductionLines[i]) + "introduction line " + std::to_string(i + 1) +
            ": " + story.introduction[i] + '\n';
  }
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const Room& room = story.rooms[x][y];
      text += '\n';
      // Record numbers count from one: roomIndex 0 is listed as record 1.
      text += roomName(x, y) + ", record " + std::to_string(roomIndex(x, y) + 1) + '\n';
      for (int f = 0; f < Room::FIELD_COUNT; ++f) {
        const FieldInfo& field = FIELDS[f];
        const std::string value = valueText(room, field);
        std::string name = field.name;
        // Pads the field name with spaces to 16 characters so that the values line up; a longer
        // name is cut to 16.
        name.resize(16, ' ');
        text += lineOf(story.roomLines[x][y].field[f]) + name + value + '\n';
      }
    }
  }
  text += '\n';
  for (int i = 0; i < 2; ++i) {
    text += lineOf(story.endingLines[i]) + "ending line " + std::to_string(i + 1) + ": " +
            story.endings[i] + '\n';
  }
  return text;
}

std::string storyJson(const Story& story, const SearchResult* search) {
  JsonWriter json;
  json.beginObject();
  json.lineBreak().key("introduction").beginArray();
  for (const std::string& line : story.introduction) json.string(line);
  json.endArray().lineBreak().key("endings").beginArray();
  for (const std::string& line : story.endings) json.string(line);
  json.endArray().lineBreak().key("rooms").beginArray();
  // Rooms go out in room index order, with their coordinates recovered by roomX and roomY, while
  // storyRooms walks x and then y.
  for (int r = 0; r < ROOM_COUNT; ++r) {
    const int x = roomX(r);
    const int y = roomY(r);
    const Room& room = story.rooms[x][y];
    json.lineBreak().beginObject().key("x").number(x).key("y").number(y);
    for (const FieldInfo& field : FIELDS) writeValue(json.key(field.name), room, field);
    json.key("lines").beginObject();
    for (int f = 0; f < Room::FIELD_COUNT; ++f) {
      json.key(FIELDS[f].name).number(story.roomLines[x][y].field[f]);
    }
    json.endObject().endObject();
  }
  json.lineBreak().endArray();
  // The search section is written only when a result is passed in.
  if (search != nullptr) writeSearchJson(json.lineBreak().key("search"), story, *search);
  json.lineBreak().endObject();
  return json.text() + '\n';
}

}  // namespace derelict

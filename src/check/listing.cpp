#include <cstdio>
#include <string>

#include "check/report.h"
#include "check/verdict.h"

namespace derelict {

namespace {

// The text as a JSON string: each byte the character with the same code.
std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out + '"';
}

// A record value as the listing writes it: a text as it stands, a flag as 0 or 1, a number.
std::string valueText(const Room& room, const FieldInfo& field) {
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

// The same value as JSON.
std::string valueJson(const Room& room, const FieldInfo& field) {
  switch (field.kind) {
    case ValueKind::TEXT:
      return jsonString(room.*field.text);
    case ValueKind::FLAG:
      return room.*field.flag ? "true" : "false";
    case ValueKind::NUMBER:
      break;
  }
  return std::to_string(room.*field.number);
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
      text += roomName(x, y) + ", record " + std::to_string(x * MAP_HEIGHT + y + 1) + '\n';
      for (int f = 0; f < Room::FIELD_COUNT; ++f) {
        const FieldInfo& field = FIELDS[f];
        const std::string value = valueText(room, field);
        std::string name = field.name;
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
  std::string json = "{\n  \"introduction\": [" + jsonString(story.introduction[0]) + ", " +
                     jsonString(story.introduction[1]) + "],\n  \"endings\": [" +
                     jsonString(story.endings[0]) + ", " + jsonString(story.endings[1]) +
                     "],\n  \"rooms\": [\n";
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const Room& room = story.rooms[x][y];
      json += "    {\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y);
      for (const FieldInfo& field : FIELDS) {
        json += std::string(", \"") + field.name + "\": " + valueJson(room, field);
      }
      json += ", \"lines\": {";
      for (int f = 0; f < Room::FIELD_COUNT; ++f) {
        json += std::string(f == 0 ? "" : ", ") + "\"" + FIELDS[f].name +
                "\": " + std::to_string(story.roomLines[x][y].field[f]);
      }
      const bool last = x == MAP_WIDTH - 1 && y == MAP_HEIGHT - 1;
      json += last ? "}}\n" : "}},\n";
    }
  }
  json += "  ]";
  if (search != nullptr) json += ",\n  \"search\": " + searchJson(story, *search);
  return json + "\n}\n";
}

}  // namespace derelict

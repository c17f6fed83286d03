#include "edit/studio.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "check/check.h"
#include "check/report.h"
#include "check/verdict.h"
#include "edit/story_edit.h"
#include "world/story.h"

namespace derelict {

namespace {

// `text` as a JSON string, its bytes as they are but for '"', '\\' and control bytes.
std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7f) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += ch;
    }
  }
  return out + '"';
}

const char* kindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::TEXT:
      return "\"text\"";
    case ValueKind::FLAG:
      return "\"flag\"";
    case ValueKind::NUMBER:
      break;
  }
  return "\"number\"";
}

std::string place(int x, int y) {
  std::string text = "[";
  text += std::to_string(x) + ", " + std::to_string(y) + "]";
  return text;
}

// The list of `items` as a JSON array, each written by `write` after `lead`.
template <typename T, typename Write>
std::string array(const std::vector<T>& items, Write write, const char* lead = "") {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += lead;
    out += write(items[i]);
  }
  return out + "]";
}

std::string valueJson(const ReadValue& v, const std::string& text) {
  const std::string token = text.substr(v.start, v.end - v.start);
  const std::string value = v.kind == ValueKind::TEXT
                                ? quoted(token)
                                : std::to_string(std::strtoll(token.c_str(), nullptr, 10));
  return "{\"what\": " + quoted(v.what) + ", \"x\": " + std::to_string(v.roomX) +
         ", \"y\": " + std::to_string(v.roomY) + ", \"field\": " + std::to_string(v.field) +
         ", \"kind\": " + kindName(v.kind) + ", \"line\": " + std::to_string(v.line) +
         ", \"start\": " + std::to_string(v.start) + ", \"end\": " + std::to_string(v.end) +
         ", \"value\": " + value + "}";
}

std::string errorJson(const LoadError& e) {
  if (e.failure == LoadFailure::NONE) return "null";
  return "{\"message\": " + quoted(e.message()) + ", \"line\": " + std::to_string(e.line) +
         ", \"x\": " + std::to_string(e.roomX) + ", \"y\": " + std::to_string(e.roomY) +
         ", \"field\": " + std::to_string(e.field) + ", \"expected\": " + kindName(e.expected) +
         ", \"found\": " + quoted(e.found) + ", \"atEnd\": " + (e.atEnd ? "true" : "false") +
         ", \"offMap\": " + (e.exitOffMap ? "true" : "false") + "}";
}

std::string findingJson(const char* severity, const Finding& f) {
  return std::string("{\"severity\": \"") + severity + "\", \"line\": " + std::to_string(f.line) +
         ", \"message\": " + quoted(f.message) + ", \"x\": " + std::to_string(f.roomX) +
         ", \"y\": " + std::to_string(f.roomY) + ", \"field\": " + std::to_string(f.field) + "}";
}

}  // namespace

std::string studioValues(const std::string& name, const std::string& text) {
  const StoryValues read = storyValues(name, text);
  std::string json = "{\"map\": {\"width\": " + std::to_string(MAP_WIDTH) +
                     ", \"height\": " + std::to_string(MAP_HEIGHT) +
                     ", \"start\": " + place(START_X, START_Y) +
                     ", \"final\": " + place(FINAL_X, FINAL_Y) + "},\n\"fields\": [";
  for (int f = 0; f < Room::FIELD_COUNT; ++f) {
    json += std::string(f ? ", " : "") + "{\"name\": " + quoted(FIELDS[f].name) +
            ", \"kind\": " + kindName(FIELDS[f].kind) + "}";
  }
  json += "],\n\"directions\": [";
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    json += std::string(d ? ", " : "") + "{\"word\": " + quoted(DIRECTIONS[d].word) +
            ", \"exit\": " + std::to_string(DIRECTIONS[d].exitField) +
            ", \"key\": " + std::to_string(DIRECTIONS[d].keyField) + "}";
  }
  json += "],\n\"rooms\": [";
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      json += std::string(x || y ? ",\n" : "") + "{\"x\": " + std::to_string(x) +
              ", \"y\": " + std::to_string(y) + ", \"ways\": [";
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        const int nx = x + DIRECTIONS[d].dx;
        const int ny = y + DIRECTIONS[d].dy;
        json += std::string(d ? ", " : "") + (onMap(nx, ny) ? place(nx, ny) : "null");
      }
      json += "]}";
    }
  }
  json += "],\n\"values\": " +
          array(
              read.values, [&](const ReadValue& v) { return valueJson(v, text); }, "\n") +
          ",\n\"error\": " + errorJson(read.error) + "}\n";
  return json;
}

std::string studioCheck(const std::string& name, const std::string& text, bool search,
                        const SearchProgress& progress) {
  Story story;
  LoadError error;
  if (!parseStory(name, text, story, error)) {
    const Finding refusal{error.line, error.message(), error.roomX, error.roomY, error.field};
    return "{\"refused\": true, \"lines\": " + quoted(refusalReport(text, error)) +
           ", \"findings\": [" + findingJson("error", refusal) + "], \"searched\": false}\n";
  }
  if (!search) {
    const std::vector<Finding> findings = checkStoryRules(story, text);
    return "{\"refused\": false, \"findings\": " +
           array(
               findings, [](const Finding& f) { return findingJson("warning", f); }, "\n") +
           ", \"searched\": false}\n";
  }
  const SearchResult result = searchStory(story, SEARCH_STATE_LIMIT, progress);
  const std::vector<Finding> findings = checkStory(story, result, text);
  const CheckReport report = checkReport(name, story, result, text);
  return "{\"refused\": false, \"lines\": " + quoted(report.warnings + report.summary) +
         ", \"findings\": " +
         array(
             findings, [](const Finding& f) { return findingJson("warning", f); }, "\n") +
         ", \"searched\": true, \"summary\": " + quoted(summaryLine(name, result)) +
         ", \"winnable\": \"" + verdictWord(winVerdict(result)) + '"' +
         ", \"walkthrough\": " + array(walkthroughScript(result), quoted) +
         ",\n\"svg\": " + quoted(storySvg(story, result)) + "}\n";
}

}  // namespace derelict

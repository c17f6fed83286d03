/*
 * Edits a story file's text in place. storyValues parses it and records the byte range of each
 * value, and the edits splice new bytes over exactly those ranges while copying every other byte.
 * replaceValue and setExit each re-read the text first, then hand applyChanges the recorded places
 * and a list of changes. applyChanges checks every change before writing any, so a refused edit
 * leaves the result's text empty. Changes must come in file order, since the splice walks the text
 * forward once.
 */
#include "edit/story_edit.h"

#include <ostream>

#include "support/chars.h"
#include "support/string_buffer.h"
#include "support/wrap.h"
#include "world/map.h"
#include "world/story.h"

namespace derelict {

namespace {

// Whether `value` reads back as a value of `kind`, exactly as written.
bool fits(ValueKind kind, std::string_view value) {
  // A line end inside a text would end the value early and shift every value after it.
  if (kind == ValueKind::TEXT) return value.find_first_of("\r\n") == std::string_view::npos;
  if (kind == ValueKind::FLAG) return value == "0" || value == "1";
  // 11 bytes is the length of "-2147483648". At most 11 digits cannot overflow the int64_t
  // accumulator, so the range test below is exact.
  if (value.empty() || value.size() > 11) return false;
  // `digits` is the index of the first digit: 1 after a minus sign. A lone "-" leaves no digits
  // and is refused.
  size_t digits = value[0] == '-' ? 1 : 0;
  if (digits == value.size()) return false;
  int64_t number = 0;
  for (size_t i = digits; i < value.size(); ++i) {
    if (!isDigit(value[i])) return false;
    number = number * 10 + (value[i] - '0');
  }
  if (value[0] == '-') number = -number;
  return number >= INT32_MIN && number <= INT32_MAX;
}

// `text` with each of `changes` (the index of a value of `values` and its new bytes) in place;
// the changes are given in the order of the file.
struct Change {
  size_t index;
  std::string_view value;
};
EditResult applyChanges(const std::string& text, const std::vector<ReadValue>& values,
                        const std::vector<Change>& changes) {
  // Every change is validated in this first loop, so a later bad change never leaves a
  // half-written result.
  EditResult result;
  for (const Change& change : changes) {
    if (change.index >= values.size()) {
      result.why = "there is no such value in the file";
      return result;
    }
    const ReadValue& place = values[change.index];
    if (!fits(place.kind, change.value)) {
      result.why = place.what + " must be " + kindDescription(place.kind);
      return result;
    }
  }
  size_t at = 0;
  for (const Change& change : changes) {
    const ReadValue& place = values[change.index];
    // Copies the untouched bytes from the end of the previous value up to this one's start.
    result.text.append(text, at, place.start - at);
    // A number may follow the one before it with no space ("1-1"); a new one without its sign
    // would run into it.
    const bool joins = place.kind != ValueKind::TEXT && place.start > 0 &&
                       isDigit(text[place.start - 1]) && !change.value.starts_with('-');
    if (joins) result.text += ' ';
    result.text.append(change.value);
    at = place.end;
  }
  // The tail after the last changed value is copied whole.
  result.text.append(text, at, std::string::npos);
  result.done = true;
  return result;
}

}  // namespace

StoryValues storyValues(const std::string& name, const std::string& text) {
  StoryValues result;
  // An oversized file is refused before any parsing, with only the name and the failure set.
  if (text.size() > STORY_SIZE_LIMIT) {
    result.error.file = name;
    result.error.failure = LoadFailure::TOO_LARGE;
    return result;
  }
  StoryFile file(name, text);
  readStory(file, result.story);
  result.values = file.values();
  result.error = file.loadError();
  return result;
}

EditResult replaceValue(const std::string& text, size_t index, std::string_view value) {
  // The name is left empty: only the value places are wanted here, and applyChanges judges the
  // index.
  const StoryValues read = storyValues("", text);
  return applyChanges(text, read.values, {{index, value}});
}

EditResult setExit(const std::string& text, int x, int y, Direction direction, bool exit,
                   int32_t key) {
  const DirectionInfo& way = directionInfo(direction);
  const StoryValues read = storyValues("", text);
  EditResult refused;
  if (read.error.failure != LoadFailure::NONE) {
    refused.why = "the game refuses the file as it stands";
    return refused;
  }
  // The neighbour is checked only when adding an exit, so taking away an exit that points off the
  // map still succeeds.
  if (!onMap(x, y) || (exit && !onMap(x + way.dx, y + way.dy))) {
    refused.why = "that exit would lead off the map";
    return refused;
  }
  // Both default to values.size(), which applyChanges refuses as "no such value" when the room's
  // field was never read.
  size_t exitAt = read.values.size();
  size_t keyAt = read.values.size();
  for (size_t i = 0; i < read.values.size(); ++i) {
    const ReadValue& v = read.values[i];
    if (v.roomX != x || v.roomY != y) continue;
    if (v.field == way.exitField) exitAt = i;
    if (v.field == way.keyField) keyAt = i;
  }
  const std::string keyText = std::to_string(key);
  // Removing writes only the flag "0"; the key level's bytes stay as they were.
  if (!exit) return applyChanges(text, read.values, {{exitAt, "0"}});
  // Exit and key are listed flag first, matching their order in the record as applyChanges
  // requires.
  return applyChanges(text, read.values, {{exitAt, "1"}, {keyAt, keyText}});
}

std::string wrappedText(std::string_view text) {
  StringBuffer buffer;
  // printWrapped writes to an ostream, so the ostream is pointed at a StringBuffer to collect its
  // output as a string.
  std::ostream out(&buffer);
  printWrapped(out, text);
  return buffer.text;
}

}  // namespace derelict

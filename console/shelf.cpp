// The shelf's reader. Its grammar, which web/js/shelf.js reads the same way, to the same files
// refused with the same messages (tests/shelf/grammar.json holds both to one table of cases):
//   - a line ends at a line feed, a carriage return before it dropped; the last needs none;
//   - a line starting with '#' is a comment, inside a block too;
//   - a line of spaces and tabs only is blank and ends the block above it;
//   - any other line is `FIELD: VALUE`, FIELD one of name, file, title, blurb and VALUE the rest
//     of the line, not empty;
//   - a block holds each field once; a name is [a-z0-9-]+, a file holds no '/', names differ;
//   - at least one block.
// The first fault is reported at its line; a missing field or a repeated name at the block's
// first line, an empty shelf at its last line (at least 1).
#include "console/shelf.h"

#include <algorithm>
#include <array>

namespace derelict {

namespace {

// The fields of a story's block, in the order the listing and the documentation give them.
constexpr std::array<std::string_view, 4> FIELDS = {"name", "file", "title", "blurb"};

std::string* fieldOf(ShelfStory& story, std::string_view field) {
  if (field == "name") return &story.name;
  if (field == "file") return &story.file;
  if (field == "title") return &story.title;
  if (field == "blurb") return &story.blurb;
  return nullptr;
}

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

bool isStoryName(std::string_view argument) {
  return !argument.empty() && argument.find_first_of("/.") == std::string_view::npos;
}

const ShelfStory* findStory(const std::vector<ShelfStory>& shelf, std::string_view name) {
  const auto found = std::find_if(shelf.begin(), shelf.end(),
                                  [name](const ShelfStory& s) { return s.name == name; });
  return found == shelf.end() ? nullptr : &*found;
}

bool parseShelf(std::string_view text, std::vector<ShelfStory>& stories, std::string& error) {
  stories.clear();
  ShelfStory story;
  int seen = 0;       // fields of the current block, one bit each
  int blockLine = 0;  // where the current block starts; 0 between blocks
  int lineNumber = 0;
  const auto fail = [&error](int line, const std::string& what) {
    error = std::to_string(line) + ": " + what;
    return false;
  };
  // Ends the current block, if any: every field must have been given.
  const auto endBlock = [&]() {
    if (blockLine == 0) return true;
    for (size_t i = 0; i < FIELDS.size(); ++i) {
      if ((seen & (1 << i)) == 0) {
        return fail(blockLine, "the story has no " + std::string(FIELDS[i]) + " line");
      }
    }
    if (findStory(stories, story.name) != nullptr) {
      return fail(blockLine, "a story named '" + story.name + "' is on the shelf already");
    }
    stories.push_back(story);
    story = ShelfStory{};
    seen = 0;
    blockLine = 0;
    return true;
  };

  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '#') continue;
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
      if (!endBlock()) return false;
      continue;
    }
    const size_t colon = line.find(": ");
    const std::string_view field = line.substr(0, colon);
    std::string* value = colon == std::string_view::npos ? nullptr : fieldOf(story, field);
    if (value == nullptr) {
      return fail(lineNumber, "expected name, file, title or blurb, a colon and a space, found \"" +
                                  std::string(line) + "\"");
    }
    const int bit =
        1 << static_cast<int>(std::find(FIELDS.begin(), FIELDS.end(), field) - FIELDS.begin());
    if (seen & bit)
      return fail(lineNumber, "a second " + std::string(field) + " line for the story");
    *value = std::string(line.substr(colon + 2));
    if (value->empty()) return fail(lineNumber, "the " + std::string(field) + " is empty");
    if (value == &story.name && !std::all_of(value->begin(), value->end(), isNameCharacter)) {
      return fail(lineNumber, "a name holds only lowercase letters, digits and hyphens, found '" +
                                  *value + "'");
    }
    if (value == &story.file && value->find('/') != std::string::npos) {
      return fail(lineNumber,
                  "a story's file is a name in the shelf's folder, found '" + *value + "'");
    }
    seen |= bit;
    if (blockLine == 0) blockLine = lineNumber;
  }
  if (!endBlock()) return false;
  if (stories.empty()) return fail(std::max(lineNumber, 1), "the shelf holds no story");
  return true;
}

std::string shelfListing(const std::vector<ShelfStory>& shelf) {
  size_t width = 0;
  for (const ShelfStory& s : shelf) width = std::max(width, s.name.size());
  std::string listing;
  for (const ShelfStory& s : shelf) {
    listing +=
        s.name + std::string(width - s.name.size() + 2, ' ') + s.title + ": " + s.blurb + "\n";
  }
  return listing;
}

}  // namespace derelict

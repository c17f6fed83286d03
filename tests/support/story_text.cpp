#include "support/story_text.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

namespace derelict {

std::string recordText(const Room& room) {
  std::ostringstream text;
  // A text stands on a line of its own; a run of flags or of numbers shares one line.
  for (int f = 0; f < Room::FIELD_COUNT; ++f) {
    const FieldInfo& field = FIELDS[f];
    switch (field.kind) {
      case ValueKind::TEXT:
        text << room.*field.text;
        break;
      case ValueKind::FLAG:
        text << (room.*field.flag ? 1 : 0);
        break;
      case ValueKind::NUMBER:
        text << room.*field.number;
        break;
    }
    const bool runGoesOn = f + 1 < Room::FIELD_COUNT && field.kind != ValueKind::TEXT &&
                           FIELDS[f + 1].kind == field.kind;
    text << (runGoesOn ? ' ' : '\n');
  }
  return text.str();
}

std::string storyText(const Story& story) {
  std::string text = story.introduction[0] + '\n' + story.introduction[1] + '\n';
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) text += recordText(story.rooms[x][y]);
  }
  return text + story.endings[0] + '\n' + story.endings[1] + '\n';
}

namespace {

// The blank story as the game reads it from storyText: the lines of its values are the lines
// of every story storyText writes.
const Story& usualLayout() {
  static const Story layout = [] {
    Story story;
    LoadError error;
    if (!parseStory(STORY_FILE_NAME, storyText(blankStory()), story, error)) {
      std::cerr << "storyText writes a story the game refuses: " << error.message() << '\n';
      std::abort();
    }
    return story;
  }();
  return layout;
}

}  // namespace

int fieldLine(int x, int y, Room::Field field) {
  return usualLayout().roomLines[x][y].field[field];
}

int endingLine(int ending) { return usualLayout().endingLines[ending]; }

Story blankStory() { return Story(); }

void openAllPassages(Story& story) {
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      Room& r = story.rooms[x][y];
      r.exitNorth = y > 0;
      r.exitSouth = y < MAP_HEIGHT - 1;
      r.exitEast = x < MAP_WIDTH - 1;
      r.exitWest = x > 0;
    }
  }
}

}  // namespace derelict

#ifndef DERELICT_WORLD_STORY_H_
#define DERELICT_WORLD_STORY_H_

#include <string>

#include "world/room.h"
#include "world/story_file.h"

namespace derelict {

// The name by which the game opens its story file in the working directory.
inline constexpr const char* STORY_FILE_NAME = "Display.txt";
// A larger story file is refused unread; a real story is a few KiB.
inline constexpr size_t STORY_SIZE_LIMIT = 16 * 1024 * 1024;

// Where each value of a room record stands in the story file: the line of each field, in the
// order of Room::Field.
struct RecordLines {
  int field[Room::FIELD_COUNT] = {};

  bool operator==(const RecordLines&) const = default;
};

// Everything a story file holds: two introduction lines, the 20 rooms indexed rooms[posX][posY],
// and the two ending lines, with the line on which each of them stands.
struct Story {
  std::string introduction[2];
  Room rooms[MAP_WIDTH][MAP_HEIGHT];
  std::string endings[2];

  int introductionLines[2] = {};
  RecordLines roomLines[MAP_WIDTH][MAP_HEIGHT];
  int endingLines[2] = {};

  // True when every text, room and line number is the same.
  bool operator==(const Story&) const = default;
};

// Reads a whole story from `storyFile` into `story` and checks that every exit stays on the
// map. Returns false when the story is refused; storyFile.loadError() then says why and where.
bool readStory(StoryFile& storyFile, Story& story);

// Reads the story held in `text`, naming it `name` in messages. Returns false, with `error` set,
// when `text` is larger than STORY_SIZE_LIMIT or holds no valid story.
bool parseStory(const std::string& name, std::string text, Story& story, LoadError& error);

// Reads the file at `path` whole into `text`, naming it `name` in messages. Returns false, with
// `error` set, when it cannot be opened or read or is larger than STORY_SIZE_LIMIT.
bool readStoryFile(const std::string& path, const std::string& name, std::string& text,
                   LoadError& error);

// Reads the file at `path` whole and then the story in it (parseStory), naming the file `name` in
// messages. Returns false, with `error` set, when the file cannot be opened or read, is larger
// than STORY_SIZE_LIMIT or holds no valid story.
bool loadStory(const std::string& path, const std::string& name, Story& story, LoadError& error);

}  // namespace derelict

#endif  // DERELICT_WORLD_STORY_H_

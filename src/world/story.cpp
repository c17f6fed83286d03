/*
 * Loads a story in two stages: readStoryFile reads the file's bytes under STORY_SIZE_LIMIT, and
 * parseStory runs readStory over them with a StoryFile. readStory takes the two introduction
 * lines, then every room record column by column, then the two ending lines, and notes the line of
 * each value in the Story. Only after all of that has been read does it refuse exits that lead off
 * the map. Every entry point resets and fills a LoadError, and loadStory chains the two stages.
 */
#include "world/story.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace derelict {

bool readStory(StoryFile& storyFile, Story& story) {
  const char* const introNames[2] = {"introduction line 1", "introduction line 2"};
  for (int i = 0; i < 2; ++i) {
    // The line number is taken before readLine, because readLine moves the reader past the line.
    story.introductionLines[i] = storyFile.nextLineNumber();
    storyFile.readLine(story.introduction[i], introNames[i]);
  }
  // x is the outer loop, so the file holds rooms[0][0], rooms[0][1] and so on, one column at a
  // time.
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      storyFile.setRoom(x, y);
      // A successful record appends exactly FIELD_COUNT entries to valueLines after this index.
      const size_t first = storyFile.valueLines().size();
      story.rooms[x][y].read(storyFile);
      // Checked before the lines are copied: a failed record appended fewer than FIELD_COUNT
      // entries, and indexing past them would overrun.
      if (storyFile.failed()) return false;
      for (int f = 0; f < Room::FIELD_COUNT; ++f) {
        story.roomLines[x][y].field[f] = storyFile.valueLines()[first + f];
      }
    }
  }
  // With (-1, -1), a failure in the ending lines names no room.
  storyFile.setRoom(-1, -1);
  const char* const endingNames[2] = {"ending line 1", "ending line 2"};
  for (int i = 0; i < 2; ++i) {
    story.endingLines[i] = storyFile.nextLineNumber();
    storyFile.readLine(story.endings[i], endingNames[i]);
  }
  if (storyFile.failed()) return false;

  // An exit on the edge of the map that would lead off it is refused.
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const Room& room = story.rooms[x][y];
      for (const DirectionInfo& way : DIRECTIONS) {
        // refuseExit keeps only the first refusal, so only the first off-map exit in this scan
        // order is reported.
        if (room.*FIELDS[way.exitField].flag && !onMap(x + way.dx, y + way.dy)) {
          storyFile.refuseExit(story.roomLines[x][y].field[way.exitField], x, y,
                               FIELDS[way.exitField].name, way.exitField);
        }
      }
    }
  }
  return !storyFile.failed();
}

bool parseStory(const std::string& name, std::string text, Story& story, LoadError& error) {
  error = LoadError();
  error.file = name;
  // The size check is repeated here for text that did not come through readStoryFile.
  if (text.size() > STORY_SIZE_LIMIT) {
    error.failure = LoadFailure::TOO_LARGE;
    return false;
  }
  StoryFile storyFile(name, std::move(text));
  if (!readStory(storyFile, story)) {
    error = storyFile.loadError();
    return false;
  }
  return true;
}

bool readStoryFile(const std::string& path, const std::string& name, std::string& text,
                   LoadError& error) {
  error = LoadError();
  error.file = name;
  text.clear();
  // Opened in binary mode, so any carriage return reaches StoryFile intact, where readLine drops
  // the one before each line feed.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error.failure = LoadFailure::CANNOT_OPEN;
    error.reason = std::strerror(errno);
    return false;
  }
  char buffer[65536];
  bool tooLarge = false;
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // A chunk that would pass the limit is not appended; a file of exactly STORY_SIZE_LIMIT bytes
    // is accepted.
    if (text.size() + got > STORY_SIZE_LIMIT) {
      tooLarge = true;
      break;
    }
    text.append(buffer, got);
  }
  const bool readError = std::ferror(file) != 0;
  // errno is saved before fclose, which may overwrite it.
  const int readErrno = errno;
  std::fclose(file);
  if (tooLarge) {
    error.failure = LoadFailure::TOO_LARGE;
    return false;
  }
  if (readError) {
    error.failure = LoadFailure::CANNOT_READ;
    error.reason = std::strerror(readErrno);
    return false;
  }
  return true;
}

bool loadStory(const std::string& path, const std::string& name, Story& story, LoadError& error) {
  std::string text;
  // The text is parsed only after it was read whole.
  return readStoryFile(path, name, text, error) && parseStory(name, std::move(text), story, error);
}

}  // namespace derelict

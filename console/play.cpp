#include "console/play.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "console/line_reader.h"

namespace derelict {

int playGame(const Story& story, std::istream& in, Console& console) {
  GameSession game(story, console);
  game.start();
  InputLine line;
  while (!game.over()) {
    // Nothing more is read once the output has failed: the game stops there.
    console.flush();
    if (console.failed()) return 1;
    if (readInputLine(in, line)) {
      game.feed(line);
    } else {
      game.endOfInput();
    }
  }
  console.flush();
  return console.failed() ? 1 : 0;
}

namespace {

// Plays `story` once it was loaded; otherwise writes the loader's message and returns 1.
int playLoaded(bool loaded, const Story& story, const std::string& error, std::istream& in,
               std::ostream& out, std::ostream& err) {
  if (!loaded) {
    err << error << '\n';
    err.flush();
    return 1;
  }
  Console console(out, err);
  return playGame(story, in, console);
}

// The folder the game was started in, for the message about a story file it cannot open.
std::string workingFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string("the working directory") : folder.string();
}

}  // namespace

int runDerelict(std::istream& in, std::ostream& out, std::ostream& err) {
  Story story;
  std::string error;
  LoadFailure failure = LoadFailure::NONE;
  const bool loaded = loadStory(STORY_FILE_NAME, STORY_FILE_NAME, story, error, &failure);
  if (failure == LoadFailure::CANNOT_OPEN) {
    error += " (looked in " + workingFolder() + "; the game reads " + STORY_FILE_NAME +
             " from the folder it is started in)";
  }
  return playLoaded(loaded, story, error, in, out, err);
}

int runStoryFile(const std::string& path, const std::string& name, std::istream& in,
                 std::ostream& out, std::ostream& err) {
  Story story;
  std::string error;
  const bool loaded = loadStory(path, name, story, error);
  return playLoaded(loaded, story, error, in, out, err);
}

int runStoryText(const std::string& name, std::string text, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  Story story;
  std::string error;
  const bool loaded = parseStory(name, std::move(text), story, error);
  return playLoaded(loaded, story, error, in, out, err);
}

}  // namespace derelict

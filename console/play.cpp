#include "console/play.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "console/line_reader.h"
#include "game/load.h"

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

// Plays the story of `source`, or writes the game's refusal of it and returns 1.
int playSource(StorySource source, std::string_view cannotOpenNote, std::istream& in,
               std::ostream& out, std::ostream& err) {
  Console console(out, err);
  Story story;
  if (!loadOrRefuse(std::move(source), story, console, cannotOpenNote)) return 1;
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
  const std::string note = " (looked in " + workingFolder() + "; the game reads " +
                           STORY_FILE_NAME + " from the folder it is started in)";
  return playSource({STORY_FILE_NAME, STORY_FILE_NAME, std::nullopt}, note, in, out, err);
}

int runStoryFile(const std::string& path, const std::string& name, std::istream& in,
                 std::ostream& out, std::ostream& err) {
  return playSource({name, path, std::nullopt}, "", in, out, err);
}

int runStoryText(const std::string& name, std::string text, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  return playSource({name, "", std::move(text)}, "", in, out, err);
}

}  // namespace derelict

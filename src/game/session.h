#ifndef DERELICT_GAME_SESSION_H_
#define DERELICT_GAME_SESSION_H_

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "game/command.h"
#include "support/console.h"
#include "world/player.h"
#include "world/story.h"

namespace derelict {

// One game of a story, driven one input line at a time, so that any front end (the console's
// blocking loop, a web page's event handler, a test) plays it with the same rules. Between
// calls the game waits at one of its three reads: the pause after the first introduction line,
// a command prompt, or the final pause. Everything goes to the console it is given.
class GameSession {
 public:
  // Where the game waits for its next line.
  enum class Pause { INTRODUCTION, COMMAND, FINAL, OVER };

  // Copies the story's rooms; `story` and `console` must outlive the session. Prints nothing.
  GameSession(const Story& story, Console& console);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Prints the first introduction line and the prompt of the pause after it.
  void start();
  // Answers `line` at the current pause and prints everything up to the next one; "exit" at the
  // introduction's pause and any line at the final pause end the game. Ignored once it is over.
  void feed(const InputLine& line);
  // The same for a line given as its bytes.
  void feed(std::string_view line);
  // The input has ended: the game ends as "exit" would end it at the current read, then writes
  // "\n" after the prompt it leaves open, so a terminal's next prompt starts on a fresh line.
  void endOfInput();

  Pause pause() const { return pause_; }
  bool over() const { return pause_ == Pause::OVER; }

  // The player, as the commands left it.
  const Player& player() const { return player_; }
  // True once the player has stood in rooms[x][y] in this game (the start room from the first
  // prompt on).
  bool visited(int32_t x, int32_t y) const { return visited_[x][y]; }

 private:
  // Runs one command of the command loop and goes on to the next prompt or the end.
  void command(const InputLine& line);
  // Marks the room stood in as visited, prints its arrival text when the player has just
  // arrived, and waits for the next command.
  void awaitCommand();
  // The end of the game: the death message when the player died, the farewell and the final
  // pause.
  void endGame(bool died);
  void showEnding(int endingNumber);
  Room& currentRoom() { return rooms_[player_.posX][player_.posY]; }

  const Story& story_;
  Console& console_;
  Pause pause_ = Pause::INTRODUCTION;
  bool started_ = false;
  Room rooms_[MAP_WIDTH][MAP_HEIGHT];
  bool visited_[MAP_WIDTH][MAP_HEIGHT] = {};
  Player player_;
  int32_t turnsInRoom_ = 0;
  InputLine fed_;
};

}  // namespace derelict

#endif  // DERELICT_GAME_SESSION_H_

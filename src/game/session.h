#ifndef DERELICT_GAME_SESSION_H_
#define DERELICT_GAME_SESSION_H_

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "game/command.h"
#include "support/console.h"
#include "support/stack.h"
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

  // The player's state, as the commands left it.
  int32_t health() const { return health_; }
  int32_t posX() const { return posX_; }
  int32_t posY() const { return posY_; }
  int32_t keyLevel() const { return keyLevel_; }
  int32_t damage() const { return damage_; }
  int medpacs() const { return inventory_.size(); }
  // True once the player has stood in rooms[x][y] in this game (the start room from the first
  // prompt on).
  bool visited(int32_t x, int32_t y) const { return visited_[x][y]; }

 private:
  // Runs one command of the command loop and goes on to the next prompt or the end.
  void command(const InputLine& line);
  // Starts a pass of the command loop: the arrival text when the player has just arrived.
  void beginPass();
  // The end of the game: the death message where it applies, the farewell and the final pause.
  void endGame();
  // Runs the first command whose word begins the line; true when it was the finale.
  bool dispatch(const InputLine& line);
  void inventoryReport();
  void fullEquipment();
  void showEnding(int endingNumber);
  Room& currentRoom() { return rooms_[posX_][posY_]; }

  const Story& story_;
  Console& console_;
  Pause pause_ = Pause::INTRODUCTION;
  bool started_ = false;
  Room rooms_[MAP_WIDTH][MAP_HEIGHT];
  bool visited_[MAP_WIDTH][MAP_HEIGHT] = {};
  int32_t health_;
  int32_t posX_;
  int32_t posY_;
  int32_t keyLevel_;
  int32_t damage_;
  Stack inventory_;
  int32_t turnsInRoom_ = 0;
  InputLine fed_;
};

}  // namespace derelict

#endif  // DERELICT_GAME_SESSION_H_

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

// What has happened to a room in a game: its alien killed, its key, medpac and rifle taken. Each
// is false for a room that the story file gives no such alien or item.
struct RoomState {
  bool alienDead = false;
  bool keyTaken = false;
  bool medpacTaken = false;
  bool rifleTaken = false;

  bool operator==(const RoomState&) const = default;
};

// Each thing that can happen to a room, by its member of RoomState, with the name the engine's
// answers to the pages give it.
struct Happening {
  bool RoomState::*member;
  const char* name;
};
inline constexpr Happening HAPPENINGS[] = {
    {&RoomState::alienDead, "alienDead"},
    {&RoomState::keyTaken, "keyTaken"},
    {&RoomState::medpacTaken, "medpacTaken"},
    {&RoomState::rifleTaken, "rifleTaken"},
};

// What can happen to `room` in a game: a member true for each alien (of strength above 0) and
// item that the room holds.
RoomState possibleHappenings(const Room& room);

// A state a game can be played from: the room stood in, rooms[x][y], the player's health,
// medpacs held, key level and weapon (by its damage), and what has happened to each room. The
// default value is the state every game starts in.
struct StartState {
  int32_t x = START_X;
  int32_t y = START_Y;
  int32_t health = START_HEALTH;
  int32_t medpacs = 0;
  int32_t keyLevel = START_KEY_LEVEL;
  int32_t damage = START_DAMAGE;
  RoomState rooms[MAP_WIDTH][MAP_HEIGHT];

  bool operator==(const StartState&) const = default;
};

// True when a game can be played from `state`: its room on the map, its health above 0 and its
// medpacs from 0 to what the pack holds.
bool playableState(const StartState& state);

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
  // The game of `story` from `state` (playableState), for an author trying one room: it has no
  // introduction, and start() prints the arrival text of the state's room and waits for a
  // command, from where it plays as the game would from that state. Prints nothing.
  GameSession(const Story& story, Console& console, const StartState& state);
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Prints the first introduction line and the prompt of the pause after it; from a state, the
  // arrival text of its room.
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
  // The game's state as the commands left it, in the form it can be played from (an alien
  // wounded but alive counts as alive).
  StartState state() const;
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
  bool introduction_ = true;
  Room rooms_[MAP_WIDTH][MAP_HEIGHT];
  bool visited_[MAP_WIDTH][MAP_HEIGHT] = {};
  Player player_;
  int32_t turnsInRoom_ = 0;
  InputLine fed_;
};

}  // namespace derelict

#endif  // DERELICT_GAME_SESSION_H_

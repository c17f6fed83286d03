/*
 * Plays one game as a state machine over pause_. start prints the introduction, or goes straight
 * to a command prompt when the session was built from a StartState. Each fed line is answered
 * according to the current pause and moves the game on, through command prompts to the final pause
 * and then OVER. The session plays on its own copy of the story's rooms while story_ keeps the
 * rooms as loaded. state() compares the two to report what has happened, and the StartState
 * constructor applies such a report to fresh copies.
 */
#include "game/session.h"

#include <string>
#include <string_view>
#include <utility>

#include "support/wrap.h"

namespace derelict {

GameSession::GameSession(const Story& story, Console& console)
    : story_(story), console_(console), player_(console) {
  for (int32_t x = 0; x < MAP_WIDTH; ++x) {
    // These copies are the ones play changes; story_.rooms is left as loaded so that state() has
    // something to compare against.
    for (int32_t y = 0; y < MAP_HEIGHT; ++y) rooms_[x][y] = story.rooms[x][y];
  }
}

RoomState possibleHappenings(const Room& room) {
  return {room.alienHealth > 0, room.hasKey, room.hasMedpac, room.hasRifle};
}

bool playableState(const StartState& state) {
  // The key level and damage are not checked here.
  return onMap(state.x, state.y) && state.health > 0 && state.medpacs >= 0 &&
         state.medpacs <= STACK_CAPACITY;
}

GameSession::GameSession(const Story& story, Console& console, const StartState& state)
    : GameSession(story, console) {
  // With no introduction, start() goes straight to the arrival text and the first command prompt.
  introduction_ = false;
  player_.posX = state.x;
  player_.posY = state.y;
  player_.health = state.health;
  player_.keyLevel = state.keyLevel;
  player_.damage = state.damage;
  // The bound on STACK_CAPACITY keeps the loop from pushing more medpacs than the pack holds, even
  // for a state that playableState would refuse.
  for (int32_t i = 0; i < state.medpacs && i < STACK_CAPACITY; ++i) {
    player_.inventory.push("medpac");
  }
  for (int32_t x = 0; x < MAP_WIDTH; ++x) {
    for (int32_t y = 0; y < MAP_HEIGHT; ++y) {
      const RoomState& happened = state.rooms[x][y];
      Room& room = rooms_[x][y];
      // Only an alien that is alive in the copy is set to 0, so the flag has no effect on a room
      // without an alien.
      if (happened.alienDead && room.alienHealth > 0) room.alienHealth = 0;
      if (happened.keyTaken) room.hasKey = false;
      if (happened.medpacTaken) room.hasMedpac = false;
      if (happened.rifleTaken) room.hasRifle = false;
    }
  }
}

StartState GameSession::state() const {
  StartState state;
  state.x = player_.posX;
  state.y = player_.posY;
  state.health = player_.health;
  // Every inventory entry is counted as a medpac.
  state.medpacs = player_.inventory.size();
  state.keyLevel = player_.keyLevel;
  state.damage = player_.damage;
  for (int32_t x = 0; x < MAP_WIDTH; ++x) {
    for (int32_t y = 0; y < MAP_HEIGHT; ++y) {
      const RoomState could = possibleHappenings(story_.rooms[x][y]);
      const RoomState still = possibleHappenings(rooms_[x][y]);
      for (const Happening& happening : HAPPENINGS) {
        // A happening is true only when the story's room could have it and the session's room no
        // longer does. For example, an alien at 12 health wounded to 10 is still alive, so
        // alienDead stays false.
        state.rooms[x][y].*happening.member = could.*happening.member && !(still.*happening.member);
      }
    }
  }
  return state;
}

void GameSession::start() {
  // Calling start() a second time prints nothing.
  if (started_) return;
  started_ = true;
  if (!introduction_) {
    // Setting the counter to zero makes awaitCommand print the arrival text of the state's room.
    turnsInRoom_ = 0;
    awaitCommand();
    return;
  }
  printWrapped(console_, story_.introduction[0]);
  // pause_ is still INTRODUCTION at this point, so the next line fed continues the introduction.
  console_.write("\nPress enter to continue ");
}

void GameSession::feed(std::string_view line) {
  // The line is kept in the member fed_, which each call reuses.
  keepLine(line, fed_);
  feed(fed_);
}

void GameSession::feed(const InputLine& line) {
  switch (pause_) {
    case Pause::INTRODUCTION:
      // Only the exact line "exit" counts here. It ends the game with no farewell and no final
      // pause.
      if (line.text == "exit") {
        pause_ = Pause::OVER;
        return;
      }
      console_.write("\n\n");
      printWrapped(console_, story_.introduction[1]);
      console_.write("\n\n");
      // The command loop starts with the arrival text of the start room.
      turnsInRoom_ = 0;
      awaitCommand();
      return;
    case Pause::COMMAND:
      command(line);
      return;
    case Pause::FINAL:
      pause_ = Pause::OVER;
      return;
    case Pause::OVER:
      return;
  }
}

void GameSession::endOfInput() {
  switch (pause_) {
    case Pause::INTRODUCTION:
      // At the introduction and final pauses, ending the input only closes the open prompt with
      // "\n".
      break;
    case Pause::COMMAND:
      // Taken as "exit", so the game still ends in good order.
      console_.write("\n");
      endGame(false);
      break;
    case Pause::FINAL:
      break;
    case Pause::OVER:
      return;
  }
  console_.write("\n");
  console_.flush();
  pause_ = Pause::OVER;
}

void GameSession::awaitCommand() {
  visited_[player_.posX][player_.posY] = true;
  // The arrival text is printed only on the first prompt in a room, while turnsInRoom_ is still 0.
  if (turnsInRoom_ == 0) currentRoom().enter(console_);
  pause_ = Pause::COMMAND;
}

void GameSession::command(const InputLine& line) {
  const int32_t startX = player_.posX;
  const int32_t startY = player_.posY;
  console_.write("\n");
  // A blank line comes before each command's answer.
  switch (playCommand(readCommand(line), currentRoom(), player_, console_)) {
    case Outcome::GOES_ON:
      ++turnsInRoom_;
      // A move sets the counter back to 0, so the next prompt prints the new room's arrival text;
      // staying in the room keeps the counter above 0, so the text is not printed again.
      if (player_.posX != startX || player_.posY != startY) turnsInRoom_ = 0;
      awaitCommand();
      return;
    case Outcome::DIED:
      endGame(true);
      return;
    case Outcome::EXITED:
      endGame(false);
      return;
    case Outcome::FIRST_ENDING:
      // The ending text is printed before the farewell, and endGame then waits at the final pause.
      showEnding(0);
      endGame(false);
      return;
    case Outcome::SECOND_ENDING:
      showEnding(1);
      endGame(false);
      return;
  }
}

void GameSession::endGame(bool died) {
  if (died) console_.line("\n\nYou feel your life slip away.  You've been killed.");
  console_.line("\nThanks for playing!\n");
  console_.write("\nPress enter to exit ");
  // The final pause waits for one more line, which feed takes as the end of the game.
  pause_ = Pause::FINAL;
}

void GameSession::showEnding(int endingNumber) {
  console_.write("\n\n\n\n");
  printWrapped(console_, story_.endings[endingNumber]);
}

}  // namespace derelict

/*
 * Tests that drive a GameSession over string streams. start() prints the introduction and waits,
 * each feed(line) answers one input line, and pause(), visited(), player(), over() and state()
 * report where the session stands. The Game fixture gives each test its own console, story and
 * session. Sessions built from a StartState are checked against a whole game played from the
 * start, on the small story and on every story from shelvedStories(). playableState is checked at
 * its bounds.
 */
#include "game/session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/shelf_stories.h"
#include "support/story_text.h"

namespace derelict {

namespace {

// A small story with a text in each place the session prints one.
Story smallStory() {
  Story story = blankStory();
  openAllPassages(story);
  story.introduction[0] = "First. ";
  story.introduction[1] = "Second. ";
  story.endings[0] = "Ending one. ";
  story.endings[1] = "Ending two. ";
  story.rooms[START_X][START_Y].description = "Start room. ";
  story.rooms[2][2].description = "North room. ";
  // Closing the north room's west exit gives the test below a refused move: "west" there prints
  // "There is no exit that way."
  story.rooms[2][2].exitWest = false;
  return story;
}

// One game on string streams.
struct Game {
  std::ostringstream out;
  std::ostringstream err;
  Console console{out, err};
  Story story = smallStory();
  // Members are built in declaration order, so the console and story already exist when the
  // session that refers to them is built.
  GameSession session{story, console};

  // What feeding `line` prints.
  std::string feed(std::string_view line) {
    // Emptying the stream first makes feed return only what this one line printed.
    out.str("");
    session.feed(line);
    return out.str();
  }
};

TEST(GameSession, WaitsAtEachOfItsPausesInTurn) {
  Game game;
  EXPECT_EQ(game.out.str(), "");  // nothing before start
  game.session.start();
  // The story's "First. " appears without its trailing space; the session then waits at its first
  // pause.
  EXPECT_EQ(game.out.str(), "First.\n\n\nPress enter to continue ");
  EXPECT_EQ(game.session.pause(), GameSession::Pause::INTRODUCTION);
  EXPECT_FALSE(game.session.visited(START_X, START_Y));

  // An empty line answers the introduction's pause: the second text, then the arrival in the start
  // room, which also marks that room visited.
  EXPECT_EQ(game.feed(""), "\n\nSecond.\n\n\n\nStart room.\n\n");
  EXPECT_EQ(game.session.pause(), GameSession::Pause::COMMAND);
  EXPECT_TRUE(game.session.visited(START_X, START_Y));
  EXPECT_FALSE(game.session.visited(2, 2));

  EXPECT_EQ(game.feed("north"), "\nNorth room.\n\n");
  EXPECT_TRUE(game.session.visited(2, 2));
  EXPECT_EQ(game.session.player().posY, 2);
  // A room's text is shown on arrival only.
  EXPECT_EQ(game.feed("west"), "\nThere is no exit that way.\n\n");
  EXPECT_EQ(game.feed("south"), "\nStart room.\n\n");

  // "exit" at a command prints the farewell and moves to the FINAL pause; the game is over only
  // after one more line of any content, and later lines print nothing.
  EXPECT_EQ(game.feed("exit"), "\n\nThanks for playing!\n\n\nPress enter to exit ");
  EXPECT_EQ(game.session.pause(), GameSession::Pause::FINAL);
  EXPECT_FALSE(game.session.over());
  EXPECT_EQ(game.feed("anything"), "");
  EXPECT_TRUE(game.session.over());
  EXPECT_EQ(game.feed("north"), "");
  EXPECT_EQ(game.err.str(), "");
}

TEST(GameSession, ExitAtTheIntroductionEndsAtOnce) {
  Game game;
  game.session.start();
  // At the introduction's pause, "exit" ends the game with no farewell printed.
  EXPECT_EQ(game.feed("exit"), "");
  EXPECT_TRUE(game.session.over());
}

TEST(GameSession, ShowsTheEndingOfTheFinalRoom) {
  for (const auto& [command, ending] :
       {std::pair{"look", "Ending one."}, {"shoot", "Ending two."}}) {
    SCOPED_TRACE(command);
    Game game;
    game.session.start();
    game.feed("");
    game.feed("north");
    // Two moves north from the start reach [2][1], and two east then reach [4][1], where "look"
    // gives the first ending and "shoot" the second.
    game.feed("north");  // room [2][1]
    game.feed("east");
    game.feed("east");  // the final room, [4][1]
    ASSERT_EQ(game.session.player().posX, FINAL_X);
    EXPECT_EQ(game.feed(command), std::string("\n\n\n\n\n") + ending +
                                      "\n\n\nThanks for playing!\n\n\nPress enter to exit ");
    EXPECT_EQ(game.session.pause(), GameSession::Pause::FINAL);
  }
}

TEST(GameSession, ThePlayerDiesOfTheAliensBlows) {
  Game game;
  game.story.rooms[START_X][START_Y].hasAlien = true;
  game.story.rooms[START_X][START_Y].alienHealth = 100;
  // A fresh session is built on the story after the alien is added; the fixture's own session is
  // never started.
  GameSession session(game.story, game.console);
  session.start();
  session.feed("");
  game.out.str("");
  // Four shots take the alien from 100 to 92, 2 each, while its blows bring the player to -1,
  // which prints the death text and the farewell.
  for (int shot = 0; shot < 4; ++shot) session.feed("shoot");
  EXPECT_TRUE(game.out.str().ends_with(
      "Health: -1\nEnemy: 92\n\n\n\nYou feel your life slip away.  You've been killed.\n\n"
      "Thanks for playing!\n\n\nPress enter to exit "))
      << game.out.str();
  EXPECT_EQ(session.pause(), GameSession::Pause::FINAL);
}

TEST(GameSession, TheEndOfInputEndsTheGameInGoodOrder) {
  Game atCommand;
  atCommand.session.start();
  atCommand.feed("");
  atCommand.out.str("");
  // At a command pause, the end of input prints the farewell, then a newline for the unanswered
  // prompt.
  atCommand.session.endOfInput();
  EXPECT_EQ(atCommand.out.str(), "\n\nThanks for playing!\n\n\nPress enter to exit \n");
  EXPECT_TRUE(atCommand.session.over());

  Game atIntroduction;
  atIntroduction.session.start();
  atIntroduction.out.str("");
  // At the introduction's pause, the end of input prints only that newline, and a second call
  // prints nothing more.
  atIntroduction.session.endOfInput();
  EXPECT_EQ(atIntroduction.out.str(), "\n");
  atIntroduction.session.endOfInput();
  EXPECT_EQ(atIntroduction.out.str(), "\n");  // once only
}

// A line longer than the game keeps is answered as if it were kept whole.
TEST(GameSession, ALongLineIsAnsweredAsTheGameAnswersIt) {
  Game game;
  game.session.start();
  game.feed("");
  // Matching uses the whole line: "exit" followed by spaces is not the exit command, however long
  // the line is.
  EXPECT_EQ(game.feed("take " + std::string(3 * INPUT_KEPT, 'x')), "\nYou cannot take that.\n\n");
  EXPECT_EQ(game.feed("exit" + std::string(INPUT_KEPT, ' ')), "\nNot a valid command.\n\n");
}

// The lines of `input`, each without its line end.
std::vector<std::string> linesOf(const std::string& input) {
  std::vector<std::string> lines;
  std::istringstream in(input);
  // getline drops each '\n'; a last line without one is still read, and no empty line follows a
  // final '\n'.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Played from the state every game starts in, a game prints what the game itself prints after
// its introduction, byte for byte, whatever the commands.
TEST(GameSessionFromState, TheStartStatePlaysAsTheGameAfterItsIntroduction) {
  Game game;
  std::ostringstream out;
  Console console(out, out);
  GameSession fromState(game.story, console, StartState{});
  game.session.start();
  fromState.start();
  const std::string introduction = game.out.str();
  // The start-state session's start() prints exactly the whole game's arrival in the start room,
  // which comes after both introduction texts.
  EXPECT_EQ(introduction + game.feed(""),
            "First.\n\n\nPress enter to continue \n\nSecond.\n\n\n\n" + out.str());
  for (const char* line : {"north", "west", "look", "take key", "inventory", "south", "exit", ""}) {
    SCOPED_TRACE(line);
    out.str("");
    fromState.feed(line);
    // Line for line, both sessions print the same bytes; the final "" answers the FINAL pause and
    // ends both.
    EXPECT_EQ(game.feed(line), out.str());
  }
  EXPECT_TRUE(fromState.over());

  for (const ShelvedStory& shelved : shelvedStories()) {
    SCOPED_TRACE(shelved.entry.name);
    // Each shelved story is played twice: once with its walkthrough plus a closing "look", and
    // once with its death input.
    for (const std::string& input : {shelved.walkthrough + "look\n", shelved.death}) {
      std::ostringstream gameOut;
      std::ostringstream stateOut;
      Console gameConsole(gameOut, gameOut);
      Console stateConsole(stateOut, stateOut);
      GameSession whole(shelved.story, gameConsole);
      GameSession part(shelved.story, stateConsole, StartState{});
      whole.start();
      part.start();
      const std::vector<std::string> lines = linesOf(input);
      ASSERT_FALSE(lines.empty());
      // Only the whole game has an introduction pause, so its first line is fed to `whole` alone.
      whole.feed(lines[0]);  // the introduction's pause
      const std::string introduction = gameOut.str();
      const std::string arrival = stateOut.str();
      ASSERT_FALSE(arrival.empty());
      // The arrival printed by `part` at start must be the tail of what `whole` has printed so
      // far.
      ASSERT_TRUE(introduction.ends_with(arrival));
      for (size_t i = 1; i < lines.size(); ++i) {
        whole.feed(lines[i]);
        part.feed(lines[i]);
      }
      whole.endOfInput();
      part.endOfInput();
      // Removing that arrival from the whole game's output leaves a prefix; the prefix followed by
      // the part's complete output must equal the whole game's output.
      EXPECT_EQ(gameOut.str(),
                introduction.substr(0, introduction.size() - arrival.size()) + stateOut.str());
      // More than 100 bytes past the introduction makes sure the comparison covered real play, not
      // just the arrival.
      EXPECT_TRUE(gameOut.str().size() > introduction.size() + 100);
      EXPECT_EQ(whole.state(), part.state());
    }
  }
}

// A story with an alien north of the start room, a key and a medpac in the start room, a rifle to
// the east.
Story stateStory() {
  Story story = smallStory();
  Room& north = story.rooms[2][2];
  north.hasAlien = true;
  north.alienHealth = 3;
  Room& start = story.rooms[START_X][START_Y];
  start.hasKey = true;
  start.hasMedpac = true;
  Room& east = story.rooms[3][3];
  east.description = "East room. ";
  east.hasRifle = true;
  story.rooms[FINAL_X][FINAL_Y].description = "Bridge. ";
  return story;
}

TEST(GameSessionFromState, PlaysAsTheGameWouldFromTheStateGiven) {
  StartState north;
  north.y = START_Y - 1;
  StartState northCleared = north;
  northCleared.rooms[2][2].alienDead = true;
  // In this pack case, "use medpac" takes the medpacs from 3 to 2 and raises health from 5 to 15,
  // and "take medpac" brings them back to 3, as both inventories show.
  StartState packed;
  packed.health = 5;
  packed.medpacs = 3;
  packed.keyLevel = 2;
  packed.damage = RIFLE_DAMAGE;
  packed.rooms[START_X][START_Y].keyTaken = true;
  StartState rifleLevel;
  rifleLevel.x = 3;
  rifleLevel.keyLevel = RIFLE_KEY_LEVEL;
  StartState rifleGone = rifleLevel;
  rifleGone.rooms[3][3].rifleTaken = true;
  StartState bridge;
  bridge.x = FINAL_X;
  bridge.y = FINAL_Y;
  // A damage of 12 matches neither named weapon, so the inventory calls it the hyper-destroyer.
  bridge.damage = 12;
  struct Case {
    const char* name;
    StartState state;
    std::vector<std::string> lines;
    std::string transcript;
  };
  // In the first case, the alien starts at 3 and takes 2 per shot, showing 1 and then -1; its one
  // blow leaves the player at 13, and south is refused until it is dead.
  const Case cases[] = {
      {"the alien lives and blocks the way",
       north,
       {"south", "shoot", "shoot", "south"},
       "North room.\n\n"
       "\nThe alien cuts you off from the exit...\n\n"
       "\nHealth: 13\nEnemy: 1\n\n"
       "\nHealth: 13\nEnemy: -1\nYou have killed everything in the room.\n\n"
       "\nStart room.\n\n"},
      {"the alien is dead",
       northCleared,
       {"shoot", "south", "north"},
       "North room.\n\n"
       "\nYou have killed everything in the room.\n\n"
       "\nStart room.\n\n"
       "\nNorth room.\n\n"},
      {"the pack and a key taken",
       packed,
       {"take key", "inventory", "use medpac", "take medpac", "inventory"},
       "Start room.\n\n"
       "\nThere is no key in this room.\n"
       "\nInventory:\n\n3 medpacs\n\na level 2 key\n\na concussion rifle\n\n"
       "\nHealth: 15\n"
       "\nYou put the MedPac in your pack\n\n"
       "\nInventory:\n\n3 medpacs\n\na level 2 key\n\na concussion rifle\n\n"},
      {"the rifle's closet opens at its key level",
       rifleLevel,
       {"look", "take rifle", "inventory"},
       "East room.\n\n"
       "\n The small closet opens and inside you see a concussion rifle and a medpac!!\n\n"
       "\nWith your new cuncussion rifle you now do twice the damage as before\n\n"
       "\nInventory:\n\n0 medpacs\n\na level 3 key\n\na concussion rifle\n\n"},
      {"the rifle is taken",
       rifleGone,
       {"take rifle"},
       "East room.\n\n"
       "\nThere is no gun to take.\n"},
      {"the final room",
       bridge,
       {"inventory", "look", ""},
       "Bridge.\n\n"
       "\nInventory:\n\n0 medpacs\n\na level 1 key\n\na hyper-destroyer\n\n"
       "\n\n\n\n\nEnding one.\n\n\nThanks for playing!\n\n\nPress enter to exit "},
  };
  const Story story = stateStory();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(playableState(c.state));
    std::ostringstream out;
    std::ostringstream err;
    Console console(out, err);
    GameSession session(story, console, c.state);
    // Right after construction, state() gives back exactly the state that was passed in.
    EXPECT_EQ(session.state(), c.state);
    session.start();
    // Starting a session marks its start room visited before any line is fed.
    EXPECT_TRUE(session.visited(c.state.x, c.state.y));
    for (const std::string& line : c.lines) session.feed(line);
    EXPECT_EQ(out.str(), c.transcript);
    EXPECT_EQ(err.str(), "");
  }
}

TEST(GameSessionFromState, TellsTheStateTheCommandsLeft) {
  const Story story = stateStory();
  std::ostringstream out;
  Console console(out, out);
  StartState state;
  state.medpacs = 2;
  GameSession session(story, console, state);
  session.start();
  // Traced: the key gives key level 2, the medpac takes medpacs from 2 to 3, and north moves y up
  // by one; the two shots kill the 3-health alien, and its one blow leaves health 13.
  for (const char* line : {"take key", "take medpac", "north", "shoot", "shoot"})
    session.feed(line);
  StartState expected;
  expected.y = START_Y - 1;
  expected.health = 13;
  expected.medpacs = 3;
  expected.keyLevel = 2;
  expected.rooms[START_X][START_Y].keyTaken = true;
  expected.rooms[START_X][START_Y].medpacTaken = true;
  expected.rooms[2][2].alienDead = true;
  EXPECT_EQ(session.state(), expected);
  EXPECT_TRUE(session.visited(START_X, START_Y));
  EXPECT_TRUE(session.visited(2, 2));
  EXPECT_FALSE(session.visited(3, 3));
}

TEST(GameSessionFromState, OnlyAPlayableStateIsPlayed) {
  StartState state;
  EXPECT_TRUE(playableState(state));
  // The unary + turns each captureless lambda into a plain function pointer, so all five share one
  // type in the list; each one pushes a single field just past its bound.
  for (auto change : {+[](StartState& s) { s.x = MAP_WIDTH; }, +[](StartState& s) { s.y = -1; },
                      +[](StartState& s) { s.health = 0; }, +[](StartState& s) { s.medpacs = -1; },
                      +[](StartState& s) { s.medpacs = STACK_CAPACITY + 1; }}) {
    StartState changed;
    change(changed);
    EXPECT_FALSE(playableState(changed));
  }
  // The bounds are inclusive: STACK_CAPACITY medpacs and 1 health still make a playable state.
  state.medpacs = STACK_CAPACITY;
  state.health = 1;
  EXPECT_TRUE(playableState(state));
}

}  // namespace

}  // namespace derelict

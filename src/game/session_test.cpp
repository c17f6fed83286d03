#include "game/session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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
  story.rooms[2][2].exitWest = false;
  return story;
}

// One game on string streams.
struct Game {
  std::ostringstream out;
  std::ostringstream err;
  Console console{out, err};
  Story story = smallStory();
  GameSession session{story, console};

  // What feeding `line` prints.
  std::string feed(std::string_view line) {
    out.str("");
    session.feed(line);
    return out.str();
  }
};

TEST(GameSession, WaitsAtEachOfItsPausesInTurn) {
  Game game;
  EXPECT_EQ(game.out.str(), "");  // nothing before start
  game.session.start();
  EXPECT_EQ(game.out.str(), "First.\n\n\nPress enter to continue ");
  EXPECT_EQ(game.session.pause(), GameSession::Pause::INTRODUCTION);
  EXPECT_FALSE(game.session.visited(START_X, START_Y));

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
  GameSession session(game.story, game.console);
  session.start();
  session.feed("");
  game.out.str("");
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
  atCommand.session.endOfInput();
  EXPECT_EQ(atCommand.out.str(), "\n\nThanks for playing!\n\n\nPress enter to exit \n");
  EXPECT_TRUE(atCommand.session.over());

  Game atIntroduction;
  atIntroduction.session.start();
  atIntroduction.out.str("");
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
  EXPECT_EQ(game.feed("take " + std::string(3 * INPUT_KEPT, 'x')), "\nYou cannot take that.\n\n");
  EXPECT_EQ(game.feed("exit" + std::string(INPUT_KEPT, ' ')), "\nNot a valid command.\n\n");
}

}  // namespace

}  // namespace derelict

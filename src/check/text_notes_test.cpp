/*
 * Tests checkStoryNotes and mentionsWord against a story whose texts all pass, changing one text
 * or room at a time to raise each note. toldStory builds the passing story. messages joins each
 * finding's line and message, so a test can compare whole lists, their order included.
 */
#include "check/text_notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/story_text.h"
#include "world/story.h"

namespace derelict {

namespace {

// Every passage open, every text written and right: an alien of strength 8 in room [1][1] whose
// lookText names a way out, a medpac in room [0][0] told in its description, and a final room that
// says what look and shoot do.
Story toldStory() {
  Story story = blankStory();
  openAllPassages(story);
  // Every room gets a non-empty text, since an empty text is skipped and would hide the rule under
  // test.
  for (auto& column : story.rooms) {
    for (Room& room : column) {
      room.description = "A room. ";
      room.lookText = "Nothing. ";
    }
  }
  story.rooms[1][1].hasAlien = true;
  story.rooms[1][1].alienHealth = 8;
  // Strength 8 shows an encounter text, so the lookText must name an exit; "North" matches "north"
  // because case is ignored.
  story.rooms[1][1].lookText = "Scorch marks lead to the North door. ";
  story.rooms[0][0].hasMedpac = true;
  // The medpac is named in the description, not the lookText, so no item note is raised.
  story.rooms[0][0].description = "A medpac lies on the bench. ";
  // Room [4][1] is the final room; "Looking" and "shooting" count as look and shoot through the
  // ending "ing".
  story.rooms[4][1].description =
      "The bridge. Looking at the helm takes you home; shooting it sinks the ship. ";
  return story;
}

std::vector<std::string> messages(const Story& story) {
  std::vector<std::string> found;
  for (const Finding& f : checkStoryNotes(story)) {
    found.push_back(std::to_string(f.line) + " " + f.message);
  }
  return found;
}

TEST(TextNotes, NoneForAStoryWhoseTextsTellWhatTheyShould) {
  EXPECT_EQ(messages(toldStory()), std::vector<std::string>{});
}

TEST(TextNotes, NoneForTextsNotWrittenYet) {
  Story story = blankStory();
  openAllPassages(story);
  story.rooms[1][1].hasAlien = true;
  story.rooms[1][1].alienHealth = 4;
  story.rooms[0][0].hasKey = true;
  // Every text is empty, so neither the strength-4 alien nor the key raises a note.
  EXPECT_EQ(messages(story), std::vector<std::string>{});
}

TEST(TextNotes, EncounterRoomWhoseLookTextNamesNoExit) {
  Story story = toldStory();
  story.rooms[1][1].lookText = "The northern bulkhead is scorched. ";  // not the word "north"
  // Closing the east passage both ways leaves north, south and west, listed in Direction order
  // with "and" before the last.
  story.rooms[1][1].exitEast = story.rooms[2][1].exitWest = false;
  const Finding note = checkStoryNotes(story).at(0);
  EXPECT_EQ(note.message,
            "the alien in room [1][1] hides its description on arrival, and its lookText names "
            "none of its exits (north, south and west): the player has to guess the way on");
  EXPECT_EQ(note.line, story.roomLines[1][1].field[Room::LOOK_TEXT]);
  EXPECT_EQ(note.field, Room::LOOK_TEXT);
}

TEST(TextNotes, OnlyAnEncounterStrengthHidesTheDescription) {
  Story story = toldStory();
  story.rooms[1][1].lookText = "Scorch marks. ";
  for (const int strength : {12, 8, 4}) {
    story.rooms[1][1].alienHealth = strength;
    EXPECT_EQ(messages(story).size(), 1u) << strength;
  }
  story.rooms[1][1].alienHealth = 5;  // the description shows on arrival
  EXPECT_EQ(messages(story), std::vector<std::string>{});
}

TEST(TextNotes, FinalRoomThatNeverSaysLookOrShoot) {
  Story story = toldStory();
  story.rooms[4][1].description = "The bridge, at last. ";
  EXPECT_EQ(messages(story),
            std::vector<std::string>{
                std::to_string(story.roomLines[4][1].field[Room::DESCRIPTION]) +
                " the description of the final room, room [4][1], never says \"look\" or "
                "\"shoot\": tell the player that look and shoot end the story here"});
  // Only "look" is there now, so the note names just "shoot".
  story.rooms[4][1].description = "Look at the helm to end it. ";
  EXPECT_EQ(checkStoryNotes(story).at(0).message,
            "the description of the final room, room [4][1], never says \"shoot\": tell the "
            "player that look and shoot end the story here");
  // The comma and the colon end the words, so both whole words are found.
  story.rooms[4][1].description = "Look, or shoot: either ends it. ";
  EXPECT_EQ(messages(story), std::vector<std::string>{});
}

TEST(TextNotes, LookTextNamingAnItemTheRoomHolds) {
  Story story = toldStory();
  // Upper-case "MEDPACS" still matches, through lowering and the plural ending "s".
  story.rooms[0][0].lookText = "Two MEDPACS sit in a rack; a key and a rifle too. ";
  story.rooms[0][0].hasKey = true;
  const std::vector<Finding> notes = checkStoryNotes(story);
  ASSERT_EQ(notes.size(), 2u);  // the rifle is not the room's
  // The medpac note comes first: both notes name the same line, and the stable sort keeps the
  // order medpac, key, rifle in which they were found.
  EXPECT_EQ(notes[0].message,
            "the lookText of room [0][0] mentions the medpac the room holds, and look still "
            "prints it once the medpac is taken: tell it in the description or a CommStation");
  EXPECT_EQ(notes[1].field, Room::LOOK_TEXT);
  EXPECT_NE(notes[1].message.find("mentions the key "), std::string::npos);
}

TEST(TextNotes, WordsAreWholeWords) {
  EXPECT_TRUE(mentionsWord("The Key.", "key"));
  EXPECT_TRUE(mentionsWord("keys", "key", {"s"}));
  // Words are runs of letters, so "monkey" is one word and equals neither "key" nor "keys".
  EXPECT_FALSE(mentionsWord("a monkey", "key", {"s"}));
  EXPECT_FALSE(mentionsWord("the keyboard", "key", {"s"}));
  EXPECT_TRUE(mentionsWord("stop shooting", "shoot", {"s", "ing"}));
  EXPECT_FALSE(mentionsWord("the shooter", "shoot", {"s", "ing"}));
  EXPECT_FALSE(mentionsWord("", "look"));
}

}  // namespace

}  // namespace derelict

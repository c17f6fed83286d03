#include "check/text_notes.h"

#include <algorithm>
#include <iterator>

#include "world/map.h"
#include "world/player.h"

namespace derelict {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The items a room can hold, each with the flag that says so and the word a text names it by.
struct ItemWord {
  const char* word;
  bool Room::*held;
  Room::Field field;
};

const ItemWord ITEM_WORDS[] = {
    {"medpac", &Room::hasMedpac, Room::HAS_MEDPAC},
    {"key", &Room::hasKey, Room::HAS_KEY},
    {"rifle", &Room::hasRifle, Room::HAS_RIFLE},
};

// The commands that end the story in the final room, and the endings their words may take.
const char* const ENDING_COMMANDS[] = {"look", "shoot"};
const std::vector<std::string> VERB_ENDINGS = {"s", "ing"};
const std::vector<std::string> PLURAL = {"s"};

// The directions of a room's exits, as a sentence lists them: "north and east".
std::string exitWords(const Room& room) {
  std::vector<std::string> words;
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    if (exitOf(room, static_cast<Direction>(d))) words.push_back(DIRECTIONS[d].word);
  }
  std::string list;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) list += i + 1 == words.size() ? " and " : ", ";
    list += words[i];
  }
  return list;
}

// After an encounter text, look is the player's only way to learn the exits.
void encounterRoomsNameTheirExits(const Story& story, int x, int y,
                                  std::vector<Finding>& findings) {
  const Room& room = story.rooms[x][y];
  if (isFinalRoom(x, y) || room.lookText.empty() || encounterText(room.alienHealth) == nullptr) {
    return;
  }
  bool anyExit = false;
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    if (!exitOf(room, static_cast<Direction>(d))) continue;
    anyExit = true;
    if (mentionsWord(room.lookText, DIRECTIONS[d].word)) return;
  }
  if (!anyExit) return;
  findings.push_back({story.roomLines[x][y].field[Room::LOOK_TEXT],
                      "the alien in " + roomName(x, y) +
                          " hides its description on arrival, and its lookText names none of "
                          "its exits (" +
                          exitWords(room) + "): the player has to guess the way on",
                      x, y, Room::LOOK_TEXT});
}

// The final room warns that look and shoot end the story.
void finalRoomWarnsOfTheEnd(const Story& story, std::vector<Finding>& findings) {
  const Room& room = story.rooms[FINAL_X][FINAL_Y];
  if (room.description.empty()) return;
  std::string missing;
  for (const char* command : ENDING_COMMANDS) {
    if (mentionsWord(room.description, command, VERB_ENDINGS)) continue;
    missing += std::string(missing.empty() ? "" : " or ") + '"' + command + '"';
  }
  if (missing.empty()) return;
  findings.push_back({story.roomLines[FINAL_X][FINAL_Y].field[Room::DESCRIPTION],
                      "the description of the final room, " + roomName(FINAL_X, FINAL_Y) +
                          ", never says " + missing +
                          ": tell the player that look and shoot end the story here",
                      FINAL_X, FINAL_Y, Room::DESCRIPTION});
}

// A lookText is printed again once the items it names are taken.
void lookTextsLeaveItemsOut(const Story& story, int x, int y, std::vector<Finding>& findings) {
  const Room& room = story.rooms[x][y];
  if (isFinalRoom(x, y)) return;
  for (const ItemWord& item : ITEM_WORDS) {
    if (!(room.*item.held) || !mentionsWord(room.lookText, item.word, PLURAL)) continue;
    findings.push_back({story.roomLines[x][y].field[Room::LOOK_TEXT],
                        "the lookText of " + roomName(x, y) + " mentions the " + item.word +
                            " the room holds, and look still prints it once the " + item.word +
                            " is taken: tell it in the description or a CommStation",
                        x, y, Room::LOOK_TEXT});
  }
}

}  // namespace

bool mentionsWord(const std::string& text, const std::string& word,
                  const std::vector<std::string>& endings) {
  size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && !isLetter(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && isLetter(text[end])) ++end;
    std::string found;
    for (size_t i = start; i < end; ++i) found += lower(text[i]);
    if (found == word) return true;
    for (const std::string& ending : endings) {
      if (found == word + ending) return true;
    }
    start = end;
  }
  return false;
}

std::vector<Finding> checkStoryNotes(const Story& story) {
  std::vector<Finding> findings;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      encounterRoomsNameTheirExits(story, x, y, findings);
      lookTextsLeaveItemsOut(story, x, y, findings);
    }
  }
  finalRoomWarnsOfTheEnd(story, findings);
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}

}  // namespace derelict

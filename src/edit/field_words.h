#ifndef DERELICT_EDIT_FIELD_WORDS_H_
#define DERELICT_EDIT_FIELD_WORDS_H_

#include <iterator>

#include "game/session.h"
#include "world/room.h"

namespace derelict {

// How the Studio's form names a value for an author: a label in plain words and a one-line hint
// of what it does in the game.
struct FieldWords {
  const char* label;
  const char* hint;
};

// The words of each record field, indexed by Room::Field.
extern const FieldWords FIELD_WORDS[Room::FIELD_COUNT];

// The words of the texts outside the records, in the order of the file: the two introduction
// lines, then the two endings.
inline constexpr int STORY_TEXT_COUNT = 4;
extern const FieldWords STORY_TEXT_WORDS[STORY_TEXT_COUNT];

// What the play-test's start state calls each thing that can happen to a room, in the order of
// HAPPENINGS.
extern const char* const HAPPENING_LABELS[std::size(HAPPENINGS)];

}  // namespace derelict

#endif  // DERELICT_EDIT_FIELD_WORDS_H_

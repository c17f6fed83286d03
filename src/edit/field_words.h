#ifndef DERELICT_EDIT_FIELD_WORDS_H_
#define DERELICT_EDIT_FIELD_WORDS_H_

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

}  // namespace derelict

#endif  // DERELICT_EDIT_FIELD_WORDS_H_

#ifndef DERELICT_CHECK_TEXT_NOTES_H_
#define DERELICT_CHECK_TEXT_NOTES_H_

#include <string>
#include <vector>

#include "check/check.h"
#include "world/story.h"

namespace derelict {

// Advice about what a story's texts tell the player, in the order of the lines they name. A text
// left empty is not written yet and gets no note. Each rule looks for whole words, in any case:
//   - a room whose alien shows an encounter text on arrival (strength 12, 8 or 4) hides its
//     description, so its lookText should name one of its exits' directions;
//   - the final room's description should say that look and shoot end the story: it should hold
//     the words "look" and "shoot" (or "looking", "shooting", "looks", "shoots");
//   - a lookText should not name an item its room holds ("medpac", "key", "rifle", or their
//     plurals), since look still prints it once the item is taken.
std::vector<Finding> checkStoryNotes(const Story& story);

// True when `text` holds `word`, in any case, as a whole word or followed by one of `endings`
// (a word is a run of letters).
bool mentionsWord(const std::string& text, const std::string& word,
                  const std::vector<std::string>& endings = {});

}  // namespace derelict

#endif  // DERELICT_CHECK_TEXT_NOTES_H_

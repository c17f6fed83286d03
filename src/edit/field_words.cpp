/*
 * Holds the fixed label-and-hint words the Studio's form shows: one entry per room record field,
 * one per story text outside the records, and one label per happening. Every table is positional.
 * FIELD_WORDS is read by Room::Field index, STORY_TEXT_WORDS in the file's order, and
 * HAPPENING_LABELS in the order of HAPPENINGS. Reordering a table without its counterpart
 * mislabels values.
 */
#include "edit/field_words.h"

namespace derelict {

// Entries must follow Room::Field in order. The declared size FIELD_COUNT lets the compiler refuse
// an extra entry, but not a missing one at the end.
const FieldWords FIELD_WORDS[Room::FIELD_COUNT] = {
    {"What the player sees on arriving",
     "Printed on entering the room; while an alien of strength 12, 8 or 4 lives here, its "
     "encounter is shown instead."},
    {"What a closer look shows", "Printed by look; in the final room look ends the game instead."},
    {"Already looked at", "Set by the game when the player looks; write 0."},
    {"An alien here", "It can be shot; while it lives the player cannot leave the room."},
    {"A CommStation here", "The command use comm prints its message."},
    {"A medpac here", "The command take medpac picks it up; use medpac heals 10, up to 15."},
    {"A rifle closet here",
     "Opens only at key level 3 exactly: take rifle then gives the concussion rifle (damage 4)."},
    {"A key here", "The command take key raises the key level by one (the player starts at 1)."},
    {"An exit north",
     "The command north leads to the room above; the way back needs its own exit there."},
    {"An exit south",
     "The command south leads to the room below; the way back needs its own exit there."},
    {"An exit east",
     "The command east leads to the room on the right; the way back needs its own exit there."},
    {"An exit west",
     "The command west leads to the room on the left; the way back needs its own exit there."},
    {"Its strength",
     "Each shot takes the player's damage off it; it strikes back 4, 3 or 2 while above 0."},
    {"Key level north",
     "The exit north opens at this key level or above (0 or 1: from the start)."},
    {"Key level south",
     "The exit south opens at this key level or above (0 or 1: from the start)."},
    {"Key level east", "The exit east opens at this key level or above (0 or 1: from the start)."},
    {"Key level west", "The exit west opens at this key level or above (0 or 1: from the start)."},
    {"The CommStation's message", "Printed by use comm where the room has a CommStation."},
};

// Intro line one, intro line two, the ending of look, the ending of shoot: the order
// STORY_TEXT_COUNT (4) counts.
const FieldWords STORY_TEXT_WORDS[STORY_TEXT_COUNT] = {
    {"The opening line", "Printed first; the game then waits for Enter."},
    {"The second opening line", "Printed after Enter, before the start room."},
    {"The ending of look", "Printed when the player looks in the final room: the game ends."},
    {"The ending of shoot", "Printed when the player shoots in the final room: the game ends."},
};

// Sized by std::size(HAPPENINGS), so each label pairs with the happening at the same index.
const char* const HAPPENING_LABELS[std::size(HAPPENINGS)] = {
    "alien dead",
    "key taken",
    "medpac taken",
    "rifle taken",
};

}  // namespace derelict

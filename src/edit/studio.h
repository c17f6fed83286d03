#ifndef DERELICT_EDIT_STUDIO_H_
#define DERELICT_EDIT_STUDIO_H_

#include <string>
#include <utility>
#include <vector>

#include "check/solver.h"
#include "game/session.h"
#include "support/json.h"

namespace derelict {

// What the Story Studio shows of a story file, each as one JSON object for the page. Texts are
// written byte for byte (only '"', '\\' and control bytes escaped), so the page reads them in the
// story's own encoding; places in the file are byte offsets.

// The ship and the file's values: {"map": {"width", "height", "start": [x, y], "final": [x, y]},
// "play": what a play-test may start from: {"start" (the state every game starts in, as
// writeStartState writes it), "health" and "medpacs" (the most of each), "weapons": [{"damage",
// "name"}], "happenings": [{"name", "label"}] (HAPPENINGS with HAPPENING_LABELS)},
// "fields": [{"name", "kind", "label", "hint"}] in record order (FIELD_WORDS), "texts":
// [{"label", "hint"}] of the texts outside the records in file order (STORY_TEXT_WORDS), "holds":
// the field indexes of what a room shows on the map {"title" (its description), "alien",
// "strength", "medpac", "key", "rifle", "comm"}, "directions": [{"word", "exit", "key"}] (exit and
// key are field indexes), "rooms": [{"x", "y", "ways": [[x, y] or null for each direction],
// "alien": null or {"strength", "shootable"}, "items": the names of the medpac, key, rifle and
// comm it holds, "exits": for each direction null or {"key", "locked" (move refuses it at the
// start's key level)}, "happenings": the names of possibleHappenings' members that are true for
// the room as read}],
// "values": [{"what", "x", "y", "field", "kind", "line", "start", "end", "value"}] in the order
// read (x, y and field -1 outside the records; value a string for a text, else a number), and
// "error": null, or for a refused file {"message", "line", "x", "y", "field", "expected", "found",
// "atEnd", "offMap"}.
std::string studioValues(const std::string& name, const std::string& text);

// Where a walkthrough first comes to each room: arrived[x][y] when it stands in rooms[x][y] at
// some point, and then state[x][y], the game's state the first time it does; `path` the rooms it
// stands in, in order, from the start room (x, y).
struct Arrivals {
  bool arrived[MAP_WIDTH][MAP_HEIGHT] = {};
  std::vector<std::pair<int32_t, int32_t>> path;
  StartState state[MAP_WIDTH][MAP_HEIGHT];
};

// Plays `commands` (typed after the introduction) in a game of `story` from its start, by the
// game's own rules, and notes the state of each first arrival; the start room's is the start
// state. Stops where the game ends.
Arrivals walkthroughArrivals(const Story& story, const std::vector<std::string>& commands);

// Writes `state` as {"x", "y", "health", "medpacs", "keyLevel", "damage", "weapon", "rooms":
// [{"x", "y", and each of HAPPENINGS by its name}]}, the rooms those to which anything has
// happened, row by row.
void writeStartState(JsonWriter& json, const StartState& state);

// storycheck's account of the file: {"stateLimit" (SEARCH_STATE_LIMIT, but for a refused file),
// "refused", "lines" (what storycheck prints run without options), "findings": [{"severity"
// ("error", "warning" or "note"), "line", "message", "x", "y", "field"}] (for a refused file, its
// error, the message without the file's name and line, and the note of lineMiscountNote when it
// has one; else in the order of their lines, the
// notes checkStoryNotes', and once searched storyNotes'), "searched", and once searched "summary",
// "winnable" ("yes", "no" or "undecided"), "walkthrough" (walkthroughScript's lines), "arrivals"
// (for each room the walkthrough comes to, row by row, its state of walkthroughArrivals as
// writeStartState writes it), "path" (the rooms the walkthrough walks through, in order, each
// [x, y]) and "reached" (for each room, row by row, whether some game reaches it: "yes", "no" or
// "undecided")}. Without `search`, only the findings that need no search, and no summary,
// walkthrough, path or rooms reached; with it, the search tells `progress` how far it has come.
std::string studioCheck(const std::string& name, const std::string& text, bool search,
                        const SearchProgress& progress = {});

}  // namespace derelict

#endif  // DERELICT_EDIT_STUDIO_H_

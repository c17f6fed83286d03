#ifndef DERELICT_CHECK_REPORT_H_
#define DERELICT_CHECK_REPORT_H_

#include <string>

#include "check/solver.h"
#include "world/story.h"

namespace derelict {

// The pictures and listings of a story that storycheck prints; each returns the whole text, so
// that any front end can show it.

// The map as text of at most 80 columns: the 5 by 4 rooms with north at the top, what each holds,
// the passages with the ways they can be walked and their key levels, the rooms no game reaches
// (per `search`), and a legend.
std::string storyMap(const Story& story, const SearchResult& search);

// The same map as a standalone SVG picture; each room is a group whose <title> begins with
// "room [x][y]" and goes on with what the room holds.
std::string storySvg(const Story& story, const SearchResult& search);

// Every room record, each value named by its field and preceded by the line it stands on.
std::string storyRooms(const Story& story);

// The whole story as one JSON object: "introduction", "endings" and "rooms" (20 objects in file
// The whole story as one JSON object: "introduction", "endings" and "rooms" (20 objects in file
// order, each with x, y, every field by name and "lines"), written by JsonWriter: each text byte
// for byte, as jsonString writes it. With `search`, also "search": what it decided
// (writeSearchJson).
std::string storyJson(const Story& story, const SearchResult* search = nullptr);

// For a file the game refuses with `error`, a "NAME:LINE: note: ..." line naming the room where
// the count of lines most likely went wrong, when the refusal looks like a missing or extra line;
// otherwise empty. `text` is the file's contents.
std::string lineMiscountNote(const std::string& text, const LoadError& error);

// The same note as its parts: the line it names (0 when there is no note), the room and the words
// after "note: ".
struct MiscountNote {
  int line = 0;
  int roomX = -1;
  int roomY = -1;
  std::string message;
};
MiscountNote lineMiscount(const std::string& text, const LoadError& error);

}  // namespace derelict

#endif  // DERELICT_CHECK_REPORT_H_

#ifndef DERELICT_CONSOLE_SHELF_H_
#define DERELICT_CONSOLE_SHELF_H_

#include <string>
#include <string_view>
#include <vector>

namespace derelict {

// One story on the shelf: the short name a player types, its story file (a name in the shelf
// file's folder), its title and a one-line blurb.
struct ShelfStory {
  std::string name;
  std::string file;
  std::string title;
  std::string blurb;
};

// Reads the text of a shelf file: one block of `FIELD: VALUE` lines a story (the fields name,
// file, title and blurb, each once, in any order), blocks parted by blank lines, lines starting
// with '#' ignored. On success fills `stories` in the file's order and returns true; otherwise
// sets `error` to "LINE: what is wrong" for the first fault and returns false.
bool parseShelf(std::string_view text, std::vector<ShelfStory>& stories, std::string& error);

// True when a command-line argument names a story on the shelf rather than a file: it is not
// empty and holds neither a '/' nor a '.'. Every shelf name is one (parseShelf checks it).
bool isStoryName(std::string_view argument);

// The story named `name` on `shelf`; null when there is none.
const ShelfStory* findStory(const std::vector<ShelfStory>& shelf, std::string_view name);

// The shelf as `derelict --list` prints it: a line a story with its name, title and blurb, the
// titles in one column.
std::string shelfListing(const std::vector<ShelfStory>& shelf);

}  // namespace derelict

#endif  // DERELICT_CONSOLE_SHELF_H_

#ifndef DERELICT_EDIT_STUDIO_H_
#define DERELICT_EDIT_STUDIO_H_

#include <string>

#include "check/solver.h"

namespace derelict {

// What the Story Studio shows of a story file, each as one JSON object for the page. Texts are
// written byte for byte (only '"', '\\' and control bytes escaped), so the page reads them in the
// story's own encoding; places in the file are byte offsets.

// The ship and the file's values: {"map": {"width", "height", "start": [x, y], "final": [x, y]},
// "fields": [{"name", "kind"}] in record order, "directions": [{"word", "exit", "key"}] (exit and
// key are field indexes), "rooms": [{"x", "y", "ways": [[x, y] or null for each direction]}],
// "values": [{"what", "x", "y", "field", "kind", "line", "start", "end", "value"}] in the order
// read (x, y and field -1 outside the records; value a string for a text, else a number), and
// "error": null, or for a refused file {"message", "line", "x", "y", "field", "expected", "found",
// "atEnd", "offMap"}.
std::string studioValues(const std::string& name, const std::string& text);

// storycheck's account of the file: {"refused", "lines" (what storycheck prints run without
// options), "findings": [{"severity" ("error", "warning" or "note"), "line", "message", "x", "y",
// "field"}] in the order of their lines, "searched", and once searched "summary", "winnable" ("yes", "no" or "undecided"),
// "walkthrough" (walkthroughScript's lines)
// and "svg" (storySvg's map)}. Without `search`, only the findings that need no search, and no
// summary, walkthrough or map; with it, the search tells `progress` how far it has come.
std::string studioCheck(const std::string& name, const std::string& text, bool search,
                        const SearchProgress& progress = {});

}  // namespace derelict

#endif  // DERELICT_EDIT_STUDIO_H_

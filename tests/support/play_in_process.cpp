/*
 * Plays the game inside the test process on string streams, for a built story or for a story text.
 * Each overload taking a string wraps it in an istringstream and forwards to its stream form.
 * collect captures both output streams and the status.
 */
#include "support/play_in_process.h"

#include <sstream>

#include "console/play.h"
#include "support/console.h"

namespace derelict {

namespace {

// Runs `run(out, err)` on two string streams and collects what it wrote and returned.
template <typename Run>
Played collect(Run run) {
  std::ostringstream out;
  std::ostringstream err;
  Played p;
  p.status = run(out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

}  // namespace

Played play(const Story& story, std::istream& in) {
  return collect([&](std::ostream& out, std::ostream& err) {
    // Console writes to the captured streams, so playGame's output lands in Played.
    Console console(out, err);
    return playGame(story, in, console);
  });
}

Played play(const Story& story, const std::string& input) {
  std::istringstream in(input);
  return play(story, in);
}

Played play(const std::string& text, std::istream& in) {
  return collect([&](std::ostream& out, std::ostream& err) {
    // The text is loaded under STORY_FILE_NAME, just as the program's own file is.
    return runStoryText(STORY_FILE_NAME, text, in, out, err);
  });
}

Played play(const std::string& text, const std::string& input) {
  std::istringstream in(input);
  return play(text, in);
}

}  // namespace derelict

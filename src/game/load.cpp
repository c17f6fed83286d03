/*
 * Loads a story, either from text already read or from its file. If the load is refused, it prints
 * the refusal, with a note added when the file cannot be opened, to the error stream.
 */
#include "game/load.h"

#include <utility>

namespace derelict {

bool loadOrRefuse(StorySource source, Story& story, Console& console,
                  std::string_view cannotOpenNote, LoadError* error) {
  LoadError refusal;
  const bool loaded = source.text ? parseStory(source.name, std::move(*source.text), story, refusal)
                                  : loadStory(source.path, source.name, story, refusal);
  // `error` receives the result on success as well as on failure.
  if (error != nullptr) *error = refusal;
  if (loaded) return true;
  std::string message = refusal.message();
  if (refusal.failure == LoadFailure::CANNOT_OPEN) message += cannotOpenNote;
  console.error(message + "\n");
  return false;
}

}  // namespace derelict

// storycheck_breadth_first FILE: the yardstick of storycheck_bench.sh. Searches the story file FILE
// with searchStoryBreadthFirst (the states, commands and dominance of storycheck's search, taken
// oldest first, without its lower bound and its shortcuts) and prints the walkthrough as
// `storycheck --walkthrough` does; on standard error, that there is none, and whether it stopped at
// its limit of states before it had settled every room and rifle.
#include <iostream>
#include <string>

#include "check/solver.h"
#include "world/story.h"

int main(int argc, char** argv) {
  using namespace derelict;
  if (argc != 2) {
    std::cerr << "usage: storycheck_breadth_first FILE\n";
    return 64;
  }
  Story story;
  LoadError error;
  if (!loadStory(argv[1], argv[1], story, error)) {
    std::cerr << error.message() << '\n';
    return 1;
  }
  const SearchResult search = searchStoryBreadthFirst(story);
  if (search.incomplete || search.riflesUndecided) {
    std::cerr << argv[1] << ": the search stopped after " << search.statesSeen << " game states\n";
  }
  if (search.finalRoomReached && !search.walkthroughUnknown) {
    std::cout << '\n';
    for (const std::string& command : search.walkthrough) std::cout << command << '\n';
    return search.incomplete ? 2 : 0;
  }
  std::cerr << argv[1] << ": no walkthrough\n";
  return 2;
}

// Writes the hard stories of the storycheck tests as story files, one a folder, into FOLDER:
// NAME/Display.txt, with the name's blanks and commas as dashes, one name a line on standard
// output. Given a family and a count, writes that many random stories of the family instead,
// from seeds 1 up, named FAMILY-SEED.
//
// Usage: hard_story_files FOLDER [small | guarded | rich | strong COUNT]
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "support/hard_stories.h"
#include "support/story_text.h"

namespace {

struct Family {
  const char* name;
  derelict::Story (*story)(unsigned seed);
};

const Family FAMILIES[] = {
    {"small", derelict::randomSmallStory},
    {"guarded", derelict::randomGuardedStory},
    {"rich", derelict::randomRichStory},
    {"strong", derelict::randomStrongStory},
};

}  // namespace

int main(int argc, char** argv) {
  using namespace derelict;
  const Family* family = nullptr;
  long count = 0;
  if (argc == 4) {
    for (const Family& f : FAMILIES) {
      if (std::strcmp(argv[2], f.name) == 0) family = &f;
    }
    count = std::strtol(argv[3], nullptr, 10);
  }
  if (argc != 2 && (family == nullptr || count <= 0)) {
    std::cerr << "usage: hard_story_files FOLDER [small | guarded | rich | strong COUNT]\n";
    return 64;
  }
  std::vector<HardStory> stories;
  if (family == nullptr) {
    stories = hardStories();
  } else {
    for (unsigned seed = 1; seed <= static_cast<unsigned>(count); ++seed) {
      stories.push_back(
          {std::string(family->name) + "-" + std::to_string(seed), family->story(seed)});
    }
  }
  for (const HardStory& hard : stories) {
    std::string name = hard.name;
    for (char& c : name) {
      if (c == ' ' || c == ',') c = '-';
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Display.txt", std::ios::binary) << storyText(hard.story);
    std::cout << name << '\n';
  }
  return 0;
}

// Writes the hard stories of the storycheck tests as story files, one a folder, into the folder
// given as the only argument: NAME/Display.txt, with the name's blanks and commas as dashes.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "support/hard_stories.h"
#include "support/story_text.h"

int main(int argc, char** argv) {
  using namespace derelict;
  if (argc != 2) {
    std::cerr << "usage: hard_story_files FOLDER\n";
    return 64;
  }
  for (const HardStory& hard : hardStories()) {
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

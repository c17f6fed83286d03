#include "game/game.h"
#include "game/standard_streams.h"

// Plays the story "Display.txt" of the working directory on the standard streams; arguments are
// ignored.
int main() { return runOnStandardStreams("derelict", runDerelict); }

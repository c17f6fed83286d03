#include "console/play.h"
#include "console/standard_streams.h"

// Plays the story "Display.txt" of the working directory on the standard streams; arguments are
// ignored.
int main() { return derelict::runOnStandardStreams("derelict", derelict::runDerelict); }

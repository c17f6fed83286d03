#ifndef DERELICT_GAME_COMMAND_H_
#define DERELICT_GAME_COMMAND_H_

#include <cstdint>
#include <string>

namespace derelict {

// Of a line of input the game keeps at most this many bytes. Commands look only at a line's
// first characters and its length, and no item word comes near this size, so a longer line
// is answered exactly as if it had been kept whole.
inline constexpr size_t INPUT_KEPT = 256;

// One line of input: its first INPUT_KEPT bytes and its full length in bytes.
struct InputLine {
  std::string text;
  uint64_t length = 0;
};

}  // namespace derelict

#endif  // DERELICT_GAME_COMMAND_H_

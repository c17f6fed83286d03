#ifndef DERELICT_FUZZ_FUZZ_CHECKS_H_
#define DERELICT_FUZZ_FUZZ_CHECKS_H_

// What the fuzz targets hold the game to; they play it in-process as the tests do.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "support/long_lines.h"
#include "support/play_in_process.h"

namespace derelict {

namespace fuzz {

// Reports a broken promise and aborts, which libFuzzer records as a crash with its input.
inline void require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken: %s\n", promise);
  std::abort();
}

inline const std::string FAREWELL = "\nThanks for playing!\n\n\nPress enter to exit ";
inline const std::string CONTINUE_PROMPT = "\nPress enter to continue ";
inline const std::string STACK_FULL =
    "*** Stack is full -- can't add new value ***\n"
    "Must increase value of STACK_CAPACITY in Stack\n";

// A game that ran: status 0; the final pause last on standard output, or the introduction's
// pause when the input ended or said "exit" there, followed by one line end when the input ended
// at that read; on standard error only the stack's refusals.
inline void requirePlayedToTheEnd(const Played& p) {
  require(p.status == 0, "the game ends with status 0");
  std::string_view out = p.out;
  if (out.ends_with('\n')) out.remove_suffix(1);
  const bool atIntroduction = out.ends_with(CONTINUE_PROMPT) &&
                              out.find(CONTINUE_PROMPT) + CONTINUE_PROMPT.size() == out.size();
  require(out.ends_with(FAREWELL) || atIntroduction, "the game ends at one of its pauses");
  std::string_view err = p.err;
  while (err.starts_with(STACK_FULL)) err.remove_prefix(STACK_FULL.size());
  require(err.empty(), "standard error holds only the stack's refusals");
}

}  // namespace fuzz

}  // namespace derelict

#endif  // DERELICT_FUZZ_FUZZ_CHECKS_H_

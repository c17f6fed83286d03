#ifndef DERELICT_SUPPORT_CONSOLE_H_
#define DERELICT_SUPPORT_CONSOLE_H_

#include <cstddef>
#include <ostream>
#include <string_view>

#include "support/fd_output.h"

namespace derelict {

// The game's two output streams and the flushing rules between them: an end of line flushes
// the output stream, and the output stream is flushed before anything reaches the error stream.
// Output goes straight into the output stream's buffer; once the stream has failed it takes
// nothing more, and a buffer that refuses bytes or a flush fails the stream.
class Console {
 public:
  Console(std::ostream& out, std::ostream& err);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Writes `text` to the output stream as it stands; nothing follows it.
  void write(std::string_view text) {
    if (!out_.good()) return;
    const bool taken = fdOut_ != nullptr ? fdOut_->append(text.data(), text.size())
                                         : putInStream(text.data(), text.size());
    if (!taken) out_.setstate(std::ios::badbit);
  }
  // Writes a number in decimal, with a minus sign when negative and no fill.
  void write(long long number);
  // Writes a newline to the output stream and flushes it.
  void endLine() {
    write("\n");
    flush();
  }
  // Writes `text`, then an end of line.
  void line(std::string_view text) {
    write(text);
    endLine();
  }
  // Flushes the output stream so that a prompt is visible before the game waits for input.
  void flush() {
    if (!out_.good()) return;
    const bool flushed = fdOut_ != nullptr ? fdOut_->flushNow() : out_.rdbuf()->pubsync() != -1;
    if (!flushed) out_.setstate(std::ios::badbit);
  }
  // Flushes the output stream, then writes `text` to the error stream and flushes that.
  void error(std::string_view text);

  // True once a write to the output stream has failed; the game then stops.
  bool failed() const { return out_.fail(); }

 private:
  bool putInStream(const char* data, size_t size);

  std::ostream& out_;
  std::ostream& err_;
  // The output stream's buffer when it is an FdOutputBuffer, reached without virtual calls.
  FdOutputBuffer* fdOut_ = nullptr;
};

}  // namespace derelict

#endif  // DERELICT_SUPPORT_CONSOLE_H_

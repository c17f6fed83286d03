#ifndef DERELICT_SUPPORT_CONSOLE_H_
#define DERELICT_SUPPORT_CONSOLE_H_

#include <cstddef>
#include <ostream>
#include <string_view>

#include "support/fd_output.h"

namespace derelict {

// The places in the output stream where a text printed through the wrapping rule (wrap.h) starts,
// breaks inside a word, and ends.
enum class TextMark {
  WRAPPED_START,  // a wrapped text starts with the next byte written
  BROKEN_WORD,    // the piece just written ends inside a word: its break dropped no space
  WRAPPED_END,    // the wrapped text ended with the last byte written
};

// Told of each TextMark as the output stream reaches it, by a front end that lays the game's
// wrapped texts out itself (the web page); the game's bytes are the same with or without it.
class TextMarks {
 public:
  virtual ~TextMarks() = default;
  virtual void mark(TextMark mark) = 0;
};

// Where a console that has no streams writes (the web page's engine, which builds no stream, so
// that the stream library's locales stay out of it): both of the game's outputs, in the order
// written. It takes every byte.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void append(std::string_view bytes) = 0;
};

// The game's two output streams and the flushing rules between them: an end of line flushes
// the output stream, and the output stream is flushed before anything reaches the error stream.
// Output goes straight into the output stream's buffer; once the stream has failed it takes
// nothing more, and a buffer that refuses bytes or a flush fails the stream.
class Console {
 public:
  Console(std::ostream& out, std::ostream& err);
  // A console that writes both the output and the errors to `sink`; it never fails.
  explicit Console(ByteSink& sink) : sink_(&sink) {}
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Writes `text` to the output stream as it stands; nothing follows it.
  void write(std::string_view text) {
    if (sink_ != nullptr) return sink_->append(text);
    if (!out_->good()) return;
    const bool taken = fdOut_ != nullptr ? fdOut_->append(text.data(), text.size())
                                         : putInStream(text.data(), text.size());
    if (!taken) out_->setstate(std::ios::badbit);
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
    if (sink_ != nullptr || !out_->good()) return;
    const bool flushed = fdOut_ != nullptr ? fdOut_->flushNow() : out_->rdbuf()->pubsync() != -1;
    if (!flushed) out_->setstate(std::ios::badbit);
  }
  // Flushes the output stream, then writes `text` to the error stream and flushes that.
  void error(std::string_view text);

  // True once a write to the output stream has failed; the game then stops.
  bool failed() const { return sink_ == nullptr && out_->fail(); }

  // From now on tells `marks` (none when null) of every TextMark the output stream reaches.
  void setMarks(TextMarks* marks) { marks_ = marks; }
  // Tells the marks set, if any, that the output stream has reached `mark`; writes nothing.
  void mark(TextMark mark) {
    if (marks_ != nullptr) marks_->mark(mark);
  }

 private:
  bool putInStream(const char* data, size_t size);

  std::ostream* out_ = nullptr;
  std::ostream* err_ = nullptr;
  ByteSink* sink_ = nullptr;  // instead of the streams
  // The output stream's buffer when it is an FdOutputBuffer, reached without virtual calls.
  FdOutputBuffer* fdOut_ = nullptr;
  TextMarks* marks_ = nullptr;
};

}  // namespace derelict

#endif  // DERELICT_SUPPORT_CONSOLE_H_

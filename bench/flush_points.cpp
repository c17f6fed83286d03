// The game's own count of its flush points, for process_bench.sh: plays the game exactly as the
// console program does (runDerelict: the story "Display.txt" of the working directory, the
// commands of standard input), but hands its output to a recording buffer instead of a file
// descriptor. A flush point is a flush that finds output pending; the recording buffer passes
// the bytes of each one on to standard output in one piece and notes its size and its cause:
//
//   - before a read: the game read input right after it (a prompt);
//   - before standard error: the game wrote to standard error right after it;
//   - an end of line: any other flush (the game flushes at every end of line and at its end).
//
//   derelict_flush_points LENGTHS < INPUT > OUTPUT
//
// LENGTHS receives the size of each flush point, one decimal number a line, in order; they add
// up to the size of OUTPUT. On standard error it reports one line:
//
//   flush_points=N ends_of_line=E prompt_flushes=P error_flushes=X stderr_writes=S
//   no_newline=K bytes=B input_lines=T lines_read=L end_of_input_read=0|1 status=R
//
// where no_newline counts the flush points whose bytes do not end in a newline, stderr_writes the
// flushes of standard error that find output pending there (the messages themselves are
// dropped), input_lines the line feeds of INPUT, lines_read those the game consumed, and
// end_of_input_read whether the game went on reading until it found the input's end.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "console/play.h"

namespace derelict {
namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "derelict_flush_points: %s\n", what.c_str());
  std::exit(2);
}

// What the game did, in order: its flushes, its reads and its writes to standard error.
class Events {
 public:
  enum class Cause { END_OF_LINE, BEFORE_READ, BEFORE_ERROR };
  struct Flush {
    size_t size;
    bool endsInNewline;
    Cause cause;
  };

  // A flush of standard output, which carried `bytes` (none when nothing was pending).
  void outputFlushed(const std::string& bytes) {
    if (bytes.empty()) {
      last_ = NONE;
      return;
    }
    flushes_.push_back({bytes.size(), bytes.back() == '\n', Cause::END_OF_LINE});
    last_ = flushes_.size() - 1;
  }
  // The game took a byte of input.
  void inputRead() { followedBy(Cause::BEFORE_READ); }
  // A flush of standard error that carried a message.
  void errorWritten() {
    followedBy(Cause::BEFORE_ERROR);
    ++errorWrites_;
  }

  const std::vector<Flush>& flushes() const { return flushes_; }
  size_t errorWrites() const { return errorWrites_; }

 private:
  static constexpr size_t NONE = static_cast<size_t>(-1);

  // The flush that carried bytes right before this event, if nothing came between, is its flush.
  void followedBy(Cause cause) {
    if (last_ != NONE) flushes_[last_].cause = cause;
    last_ = NONE;
  }

  std::vector<Flush> flushes_;
  size_t last_ = NONE;
  size_t errorWrites_ = 0;
};

// Standard output or standard error of the game: collects what is written until a flush.
class RecordingBuffer : public std::streambuf {
 public:
  RecordingBuffer(Events& events, bool isError, std::FILE* passOn)
      : events_(events), isError_(isError), passOn_(passOn) {}

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<size_t>(n));
    return n;
  }
  int sync() override {
    if (isError_) {
      if (!pending_.empty()) events_.errorWritten();
    } else {
      events_.outputFlushed(pending_);
    }
    if (passOn_ != nullptr &&
        std::fwrite(pending_.data(), 1, pending_.size(), passOn_) != pending_.size()) {
      fail("cannot write the output");
    }
    pending_.clear();
    return 0;
  }

 private:
  Events& events_;
  bool isError_;
  std::FILE* passOn_;
  std::string pending_;
};

// Standard input, served a byte at a time so that every byte the game takes is seen.
class InputBuffer : public std::streambuf {
 public:
  InputBuffer(std::string text, Events& events) : text_(std::move(text)), events_(events) {}

  size_t linesRead() const { return linesRead_; }
  bool endReached() const { return endReached_; }

 protected:
  int_type underflow() override {
    if (at_ == text_.size()) {
      endReached_ = true;
      return traits_type::eof();
    }
    return traits_type::to_int_type(text_[at_]);
  }
  int_type uflow() override {
    const int_type c = underflow();
    if (traits_type::eq_int_type(c, traits_type::eof())) return c;
    ++at_;
    events_.inputRead();
    if (traits_type::to_char_type(c) == '\n') ++linesRead_;
    return c;
  }

 private:
  std::string text_;
  Events& events_;
  size_t at_ = 0;
  size_t linesRead_ = 0;
  bool endReached_ = false;
};

std::string readAll(int fd) {
  std::string text;
  char block[1 << 16];
  ssize_t got = 0;
  while ((got = ::read(fd, block, sizeof block)) > 0) text.append(block, static_cast<size_t>(got));
  if (got < 0) fail("cannot read the input");
  return text;
}

}  // namespace
}  // namespace derelict

int main(int argc, char** argv) {
  using namespace derelict;
  if (argc != 2) fail("usage: derelict_flush_points LENGTHS < INPUT > OUTPUT");
  std::FILE* lengths = std::fopen(argv[1], "w");
  if (lengths == nullptr) fail(std::string("cannot open ") + argv[1]);

  Events events;
  std::string input = readAll(STDIN_FILENO);
  size_t inputLines = 0;
  for (char c : input) inputLines += c == '\n' ? 1 : 0;
  InputBuffer inBuffer(std::move(input), events);
  RecordingBuffer outBuffer(events, false, stdout);
  RecordingBuffer errBuffer(events, true, nullptr);
  std::istream in(&inBuffer);
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  const int status = runDerelict(in, out, err);
  out.flush();  // as the console program does when the game returns
  if (std::fflush(stdout) != 0) fail("cannot write the output");

  size_t counts[3] = {};
  size_t noNewline = 0;
  size_t bytes = 0;
  for (const Events::Flush& flush : events.flushes()) {
    ++counts[static_cast<int>(flush.cause)];
    noNewline += flush.endsInNewline ? 0 : 1;
    bytes += flush.size;
    std::fprintf(lengths, "%zu\n", flush.size);
  }
  if (std::fclose(lengths) != 0) fail(std::string("cannot write ") + argv[1]);
  std::fprintf(stderr,
               "flush_points=%zu ends_of_line=%zu prompt_flushes=%zu error_flushes=%zu "
               "stderr_writes=%zu no_newline=%zu bytes=%zu input_lines=%zu lines_read=%zu "
               "end_of_input_read=%d status=%d\n",
               events.flushes().size(), counts[0], counts[1], counts[2], events.errorWrites(),
               noNewline, bytes, inputLines, inBuffer.linesRead(), inBuffer.endReached() ? 1 : 0,
               status);
  return 0;
}

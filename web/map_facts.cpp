#include "map_facts.h"

#include <string_view>

#include "support/console.h"
#include "world/map.h"
#include "world/player.h"

namespace derelict {
namespace {

struct MarkName {
  TextMark mark;
  const char* name;
};

constexpr MarkName MARK_NAMES[] = {
    {TextMark::WRAPPED_START, "wrappedStart"},
    {TextMark::BROKEN_WORD, "brokenWord"},
    {TextMark::WRAPPED_END, "wrappedEnd"},
};

// The facts are written by hand, not with the JsonWriter: in the game-only engine it would weigh
// a tenth of the whole, and every value here is a number or a word that needs no escape.
class FactsWriter {
 public:
  // `"name": ` after a comma unless it is the first member of its object.
  FactsWriter& key(std::string_view name) {
    if (!first_) out_ += ", ";
    first_ = false;
    out_.append("\"").append(name).append("\": ");
    return *this;
  }
  FactsWriter& number(int32_t value) {
    out_ += std::to_string(value);
    return *this;
  }
  FactsWriter& word(std::string_view text) {
    out_.append("\"").append(text).append("\"");
    return *this;
  }
  FactsWriter& place(int32_t x, int32_t y) {
    out_.append("[").append(std::to_string(x)).append(", ").append(std::to_string(y)).append("]");
    return *this;
  }
  // Opens an object, or an array's next one after a comma.
  FactsWriter& open(bool next = false) {
    out_ += next ? ", {" : "{";
    first_ = true;
    return *this;
  }
  FactsWriter& close() {
    out_ += "}";
    first_ = false;
    return *this;
  }
  FactsWriter& raw(std::string_view text) {
    out_ += text;
    return *this;
  }
  std::string text() const { return out_; }

 private:
  std::string out_;
  bool first_ = true;
};

}  // namespace

std::string mapFacts() {
  FactsWriter json;
  json.open().key("width").number(MAP_WIDTH).key("height").number(MAP_HEIGHT);
  json.key("start").place(START_X, START_Y).key("final").place(FINAL_X, FINAL_Y);
  json.key("visited").number(ROOM_VISITED).key("exits").raw("[");
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    const std::string_view word = DIRECTIONS[d].word;
    json.open(d > 0).key("bit").number(exitBit(static_cast<Direction>(d)));
    json.key("letter").word(word.substr(0, 1)).key("name").word(word).close();
  }
  json.raw("]").key("marks").open();
  for (const MarkName& mark : MARK_NAMES) json.key(mark.name).number(static_cast<int>(mark.mark));
  json.close().key("happened").open();
  for (size_t h = 0; h < std::size(HAPPENINGS); ++h) {
    json.key(HAPPENINGS[h].name).number(HAPPENED_BITS[h]);
  }
  json.close().close();
  return json.text();
}

}  // namespace derelict

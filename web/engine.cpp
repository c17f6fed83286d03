/*
 * Runs the game and the author tools behind one page through a single Engine that lives for the
 * whole process. The page asks derelict_buffer for room, copies a story, a line or a file into it,
 * then calls a load, feed, author or studio function with the sizes it copied. Everything the game
 * writes goes to one log, and the wrapped-text marks record offsets into it; both grow until
 * derelict_clear_output. Loading first ends any game, and only a loaded story gets a game.
 */
#include "engine.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifndef DERELICT_GAME_ONLY
#include "check/check.h"
#include "edit/story_edit.h"
#include "edit/studio.h"
#endif
#include "game/load.h"
#include "game/session.h"
#include "game/weapon.h"
#include "map_facts.h"
#include "world/story.h"

#ifndef DERELICT_GAME_ONLY
// The search's progress, told to the page's Module.onSearchProgress when it has one.
EM_JS(void, tellSearchProgress, (double states), {
  if (Module.onSearchProgress) Module.onSearchProgress(states);
});
#endif

namespace derelict {
namespace {

// The one log of everything the game writes, output and errors in the order written.
class LogBuffer : public ByteSink {
 public:
  std::string log;

  void append(std::string_view bytes) override { log.append(bytes); }
};

// The marks of the game's wrapped texts in the log: pairs of the log's size when each was
// reached and its TextMark.
class MarkLog : public TextMarks {
 public:
  explicit MarkLog(const LogBuffer& log) : log_(log) {}
  std::vector<uint32_t> marks;

  void mark(TextMark mark) override {
    // The offset is the log's size at the moment of marking, so it is the byte position in
    // derelict_output where the marked point falls.
    marks.push_back(static_cast<uint32_t>(log_.log.size()));
    marks.push_back(static_cast<uint32_t>(mark));
  }

 private:
  // Held by reference: the log must outlive the marks, which Engine ensures by declaring logBuffer
  // first.
  const LogBuffer& log_;
};

// Everything one page holds: the story being played, the console the game writes to, and the
// game itself.
struct Engine {
  LogBuffer logBuffer;
  // No stream is built: the stream library's locales stay out of the engine.
  Console console{logBuffer};
  // Declared after logBuffer because members are built in order, and this one keeps a reference to
  // it.
  MarkLog marks{logBuffer};
  std::vector<uint8_t> buffer;
  std::unique_ptr<Story> story;
  std::unique_ptr<GameSession> game;
#ifndef DERELICT_GAME_ONLY
  StoryReport author;
  std::string result;
#endif

  // Routes the console's wrapped-text marks into this engine's MarkLog.
  Engine() { console.setMarks(&marks); }
};

Engine& engine() {
  // Built once on first use and never freed, so no destructor runs at exit and the reference stays
  // valid for every later call.
  static Engine* const theEngine = new Engine;
  return *theEngine;
}

#ifndef DERELICT_GAME_ONLY
std::string bufferText(size_t at, size_t size) {
  // The caller keeps at + size within the buffer; the bytes are copied out.
  return std::string(reinterpret_cast<const char*>(engine().buffer.data()) + at, size);
}
#endif

}  // namespace
}  // namespace derelict

using namespace derelict;

extern "C" {

EMSCRIPTEN_KEEPALIVE uint8_t* derelict_buffer(size_t size) {
  Engine& e = engine();
  // Grows only, with one spare byte; a size of 0 still gives one byte. Growing may move the data,
  // so a pointer from an earlier call can go stale.
  if (e.buffer.size() < size + 1) e.buffer.resize(size + 1);
  return e.buffer.data();
}

EMSCRIPTEN_KEEPALIVE int derelict_load(size_t size) {
  Engine& e = engine();
  // The game refers to the story, so it is ended before the story is replaced.
  e.game.reset();
  e.story = std::make_unique<Story>();
  std::string text(reinterpret_cast<const char*>(e.buffer.data()), size);
  if (!loadOrRefuse({STORY_FILE_NAME, "", std::move(text)}, *e.story, e.console)) {
    // On refusal neither story nor game is kept, so derelict_over reports 1.
    e.story.reset();
    return 0;
  }
  e.game = std::make_unique<GameSession>(*e.story, e.console);
  e.game->start();
  return 1;
}

EMSCRIPTEN_KEEPALIVE void derelict_feed(size_t size) {
  Engine& e = engine();
  // With no game, a line is ignored.
  if (!e.game) return;
  e.game->feed(std::string_view(reinterpret_cast<const char*>(e.buffer.data()), size));
}

EMSCRIPTEN_KEEPALIVE int derelict_over() {
  const Engine& e = engine();
  return !e.game || e.game->over();
}

EMSCRIPTEN_KEEPALIVE const char* derelict_map() {
  // Computed once and kept, so the returned pointer never dangles.
  static const std::string* const facts = new std::string(mapFacts());
  return facts->c_str();
}

EMSCRIPTEN_KEEPALIVE const uint8_t* derelict_output() {
  // Valid only until the log next grows or is cleared.
  return reinterpret_cast<const uint8_t*>(engine().logBuffer.log.data());
}

EMSCRIPTEN_KEEPALIVE size_t derelict_output_size() { return engine().logBuffer.log.size(); }

EMSCRIPTEN_KEEPALIVE void derelict_clear_output() {
  engine().logBuffer.log.clear();
  // Cleared together so every mark's offset still counts from the start of the output.
  engine().marks.marks.clear();
}

EMSCRIPTEN_KEEPALIVE const uint32_t* derelict_marks() { return engine().marks.marks.data(); }

EMSCRIPTEN_KEEPALIVE size_t derelict_marks_size() { return engine().marks.marks.size(); }

EMSCRIPTEN_KEEPALIVE int32_t derelict_health() {
  const Engine& e = engine();
  return e.game ? e.game->player().health : 0;
}

EMSCRIPTEN_KEEPALIVE int32_t derelict_key_level() {
  const Engine& e = engine();
  return e.game ? e.game->player().keyLevel : 0;
}

EMSCRIPTEN_KEEPALIVE int32_t derelict_medpacs() {
  const Engine& e = engine();
  return e.game ? e.game->player().inventory.size() : 0;
}

EMSCRIPTEN_KEEPALIVE int32_t derelict_pos_x() {
  const Engine& e = engine();
  // -1 means no game, apart from a real column 0.
  return e.game ? e.game->player().posX : -1;
}

EMSCRIPTEN_KEEPALIVE int32_t derelict_pos_y() {
  const Engine& e = engine();
  return e.game ? e.game->player().posY : -1;
}

EMSCRIPTEN_KEEPALIVE const char* derelict_weapon() {
  const Engine& e = engine();
  return e.game ? weaponName(e.game->player().damage) : "";
}

#ifndef DERELICT_GAME_ONLY
EMSCRIPTEN_KEEPALIVE int derelict_load_at(size_t size, int32_t x, int32_t y, int32_t health,
                                          int32_t medpacs, int32_t keyLevel, int32_t damage) {
  Engine& e = engine();
  e.game.reset();
  StartState state;
  state.x = x;
  state.y = y;
  state.health = health;
  state.medpacs = medpacs;
  state.keyLevel = keyLevel;
  state.damage = damage;
  // The happening bytes follow the story's, MAP_WIDTH * MAP_HEIGHT of them, so the page must have
  // asked for size plus that many.
  const uint8_t* happened = e.buffer.data() + size;
  for (int32_t row = 0; row < MAP_HEIGHT; ++row) {
    for (int32_t column = 0; column < MAP_WIDTH; ++column) {
      // Row by row: with a map width of 8, row 1 column 2 reads byte 10.
      const uint8_t bits = happened[row * MAP_WIDTH + column];
      for (size_t h = 0; h < std::size(HAPPENINGS); ++h) {
        // Each HAPPENINGS entry names a room member; the bit with its index in HAPPENED_BITS sets
        // it.
        state.rooms[column][row].*HAPPENINGS[h].member = (bits & HAPPENED_BITS[h]) != 0;
      }
    }
  }
  // Checked before the story is read; a refused state returns 0 with the game already ended and
  // the held story untouched.
  if (!playableState(state)) return 0;
  e.story = std::make_unique<Story>();
  std::string text(reinterpret_cast<const char*>(e.buffer.data()), size);
  if (!loadOrRefuse({STORY_FILE_NAME, "", std::move(text)}, *e.story, e.console)) {
    e.story.reset();
    return 0;
  }
  e.game = std::make_unique<GameSession>(*e.story, e.console, state);
  e.game->start();
  return 1;
}

EMSCRIPTEN_KEEPALIVE int derelict_author(size_t nameSize, size_t size) {
  Engine& e = engine();
  const char* bytes = reinterpret_cast<const char*>(e.buffer.data());
  // Only the report is replaced; story and game are left alone.
  e.author = storyReport(std::string(bytes, nameSize), std::string(bytes + nameSize, size));
  return !e.author.refused;
}

EMSCRIPTEN_KEEPALIVE const uint8_t* derelict_author_text() {
  return reinterpret_cast<const uint8_t*>(engine().author.lines.data());
}

EMSCRIPTEN_KEEPALIVE size_t derelict_author_text_size() { return engine().author.lines.size(); }

EMSCRIPTEN_KEEPALIVE const uint8_t* derelict_author_svg() {
  return reinterpret_cast<const uint8_t*>(engine().author.svg.data());
}

EMSCRIPTEN_KEEPALIVE size_t derelict_author_svg_size() { return engine().author.svg.size(); }

EMSCRIPTEN_KEEPALIVE void derelict_studio_values(size_t nameSize, size_t size) {
  engine().result = studioValues(bufferText(0, nameSize), bufferText(nameSize, size));
}

EMSCRIPTEN_KEEPALIVE void derelict_studio_check(size_t nameSize, size_t size, int search) {
  engine().result = studioCheck(bufferText(0, nameSize), bufferText(nameSize, size), search != 0,
                                [](size_t states) { tellSearchProgress(states); });
}

EMSCRIPTEN_KEEPALIVE int derelict_studio_replace(size_t size, size_t index, size_t valueSize) {
  EditResult edited = replaceValue(bufferText(0, size), index, bufferText(size, valueSize));
  // The result holds the new file on success and the reason otherwise; the return value tells the
  // page which.
  engine().result = edited.done ? std::move(edited.text) : edited.why;
  return edited.done;
}

EMSCRIPTEN_KEEPALIVE int derelict_studio_exit(size_t size, int32_t x, int32_t y, int32_t direction,
                                              int32_t exit, int32_t key) {
  EditResult refused;
  // An out-of-range direction takes this refusal, so no invalid value is ever cast to Direction.
  refused.why = "there is no such direction";
  EditResult edited =
      direction >= 0 && direction < DIRECTION_COUNT
          ? setExit(bufferText(0, size), x, y, static_cast<Direction>(direction), exit != 0, key)
          : refused;
  engine().result = edited.done ? std::move(edited.text) : edited.why;
  return edited.done;
}

EMSCRIPTEN_KEEPALIVE void derelict_studio_wrap(size_t size) {
  engine().result = wrappedText(bufferText(0, size));
}

EMSCRIPTEN_KEEPALIVE const uint8_t* derelict_result() {
  return reinterpret_cast<const uint8_t*>(engine().result.data());
}

EMSCRIPTEN_KEEPALIVE size_t derelict_result_size() { return engine().result.size(); }
#endif

EMSCRIPTEN_KEEPALIVE int32_t derelict_room(int32_t x, int32_t y) {
  const Engine& e = engine();
  // onMap is tested before visited, so an off-map room is never looked up.
  if (!e.game || !onMap(x, y) || !e.game->visited(x, y)) return 0;
  const Room& room = e.story->rooms[x][y];
  int32_t shown = ROOM_VISITED;
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    const Direction direction = static_cast<Direction>(d);
    // With exitBit in map_facts.h, a visited room with only a north exit (direction 0) gives 1 | 2
    // = 3.
    if (exitOf(room, direction)) shown |= exitBit(direction);
  }
  return shown;
}
}

#include "engine.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "check/check.h"
#include "game/load.h"
#include "game/session.h"
#include "game/weapon.h"
#include "world/story.h"

namespace derelict {
namespace {

// An unbuffered stream buffer that appends every byte to one log, so that what the output and
// the error stream write stands in the order it was written.
class LogBuffer : public std::streambuf {
 public:
  std::string log;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) log.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    log.append(s, static_cast<size_t>(n));
    return n;
  }
};

// Everything one page holds: the story being played, the console the game writes to, and the
// game itself.
struct Engine {
  LogBuffer logBuffer;
  std::ostream out{&logBuffer};
  std::ostream err{&logBuffer};
  Console console{out, err};
  std::vector<uint8_t> buffer;
  std::unique_ptr<Story> story;
  std::unique_ptr<GameSession> game;
  StoryReport author;
};

Engine& engine() {
  static Engine* const theEngine = new Engine;
  return *theEngine;
}

}  // namespace
}  // namespace derelict

using namespace derelict;

extern "C" {

EMSCRIPTEN_KEEPALIVE uint8_t* derelict_buffer(size_t size) {
  Engine& e = engine();
  if (e.buffer.size() < size + 1) e.buffer.resize(size + 1);
  return e.buffer.data();
}

EMSCRIPTEN_KEEPALIVE int derelict_load(size_t size) {
  Engine& e = engine();
  e.game.reset();
  e.story = std::make_unique<Story>();
  std::string text(reinterpret_cast<const char*>(e.buffer.data()), size);
  if (!loadOrRefuse({STORY_FILE_NAME, "", std::move(text)}, *e.story, e.console)) {
    e.story.reset();
    return 0;
  }
  e.game = std::make_unique<GameSession>(*e.story, e.console);
  e.game->start();
  return 1;
}

EMSCRIPTEN_KEEPALIVE void derelict_feed(size_t size) {
  Engine& e = engine();
  if (!e.game) return;
  e.game->feed(std::string_view(reinterpret_cast<const char*>(e.buffer.data()), size));
}

EMSCRIPTEN_KEEPALIVE int derelict_over() {
  const Engine& e = engine();
  return !e.game || e.game->over();
}

EMSCRIPTEN_KEEPALIVE const uint8_t* derelict_output() {
  return reinterpret_cast<const uint8_t*>(engine().logBuffer.log.data());
}

EMSCRIPTEN_KEEPALIVE size_t derelict_output_size() { return engine().logBuffer.log.size(); }

EMSCRIPTEN_KEEPALIVE void derelict_clear_output() { engine().logBuffer.log.clear(); }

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

EMSCRIPTEN_KEEPALIVE int derelict_author(size_t nameSize, size_t size) {
  Engine& e = engine();
  const char* bytes = reinterpret_cast<const char*>(e.buffer.data());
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

EMSCRIPTEN_KEEPALIVE int32_t derelict_room(int32_t x, int32_t y) {
  const Engine& e = engine();
  if (!e.game || !onMap(x, y) || !e.game->visited(x, y)) return 0;
  const Room& room = e.story->rooms[x][y];
  int32_t shown = DERELICT_ROOM_VISITED;
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    if (exitOf(room, static_cast<Direction>(d))) shown |= DERELICT_EXIT_NORTH << d;
  }
  return shown;
}
}

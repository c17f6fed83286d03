#ifndef DERELICT_WEB_ENGINE_H_
#define DERELICT_WEB_ENGINE_H_

#include <cstddef>
#include <cstdint>

// The engine of the web page: the game's own session, driven by the page one line at a time.
// Bytes cross between the page and the engine through the module's memory, unconverted: the page
// copies a story or a typed line into derelict_buffer(), and reads what the game wrote, standard
// output and standard error in the order written, from derelict_output().
extern "C" {

// A buffer of at least `size` bytes for the next derelict_load, derelict_feed or derelict_author;
// valid until the next call of derelict_buffer.
uint8_t* derelict_buffer(size_t size);

// Ends any game and reads the story held in the buffer's first `size` bytes as the console reads
// its "Display.txt". Accepted: starts a game (the first introduction line and its prompt are
// written) and returns 1. Refused: writes the console's one-line message and returns 0; no game.
int derelict_load(size_t size);
// Hands the game the line held in the buffer's first `size` bytes (without its line end).
void derelict_feed(size_t size);
// True while no game is running: the story was refused or the game has ended.
int derelict_over();

// The map's facts (mapFacts, web/map_facts.h) as a NUL-terminated JSON object: the map's size,
// the start and final rooms, the bits of derelict_room, the names of derelict_marks' marks and
// the DERELICT_HAPPENED_ bits by name.
const char* derelict_map();

// What the game wrote since the last derelict_clear_output, as bytes.
const uint8_t* derelict_output();
size_t derelict_output_size();
// Where the texts the game printed through its wrapping rule stand in that output: `size`
// numbers, in pairs of a byte offset in the output and a TextMark (named in derelict_map), in the
// order reached. Valid until the next call into the engine.
const uint32_t* derelict_marks();
size_t derelict_marks_size();
// Empties the output and its marks.
void derelict_clear_output();

// The player's state as the last command left it.
int32_t derelict_health();
int32_t derelict_key_level();
int32_t derelict_medpacs();
int32_t derelict_pos_x();
int32_t derelict_pos_y();
// The weapon's name as the inventory report gives it, NUL-terminated.
const char* derelict_weapon();

// Only in the full engine, from here to derelict_result_size().

// For an author's play-test: derelict_load, but the game starts from a state (StartState in
// src/game/session.h) without its introduction, printing the arrival text of rooms[x][y]. The
// buffer holds the story's `size` bytes, then one byte a room, row by row, of DERELICT_HAPPENED_
// bits. Returns 0 with no game for a refused story or a state that cannot be played (off the map,
// health below 1, medpacs outside 0 to the pack's 20).
int derelict_load_at(size_t size, int32_t x, int32_t y, int32_t health, int32_t medpacs,
                     int32_t keyLevel, int32_t damage);

// What storycheck says of a story file, for the Author panel: the buffer holds the file's name in
// its first `nameSize` bytes and the file's contents in the next `size`. Returns 0 when the game
// refuses the file, 1 when it accepts it. Afterwards derelict_author_text() holds the lines
// storycheck prints run without options (the game's refusal and its note line, or one
// "NAME:LINE: warning: ..." line a finding and then the summary line), and derelict_author_svg()
// the map storycheck --svg draws, empty for a refused file; both valid until the next call.
// Searches every game of the story: milliseconds, up to a few seconds for a pathological story.
// Does not touch the game being played.
int derelict_author(size_t nameSize, size_t size);
const uint8_t* derelict_author_text();
size_t derelict_author_text_size();
const uint8_t* derelict_author_svg();
size_t derelict_author_svg_size();

// The Story Studio's questions about a story file, each answered in derelict_result() (valid
// until the next of them): the buffer holds the file's name in its first `nameSize` bytes where
// one is taken, then the file's `size` bytes, then any value. None touches the game being played.

// studioValues (src/edit/studio.h) of the file: the ship, the fields and every value with its
// place, as JSON.
void derelict_studio_values(size_t nameSize, size_t size);
// studioCheck of the file, as JSON; with `search`, after searching every game of the story,
// calling the page's Module.onSearchProgress(states) as the search goes on.
void derelict_studio_check(size_t nameSize, size_t size, int search);
// The file with its `index`-th value replaced by the `valueSize` bytes after it (replaceValue):
// returns 1 with the new file in the result, or 0 with why not.
int derelict_studio_replace(size_t size, size_t index, size_t valueSize);
// The file with rooms[x][y]'s exit in `direction` (0 north, 1 south, 2 east, 3 west) given with
// key level `key` or taken away (setExit): returns 1 with the new file, or 0 with why not.
int derelict_studio_exit(size_t size, int32_t x, int32_t y, int32_t direction, int32_t exit,
                         int32_t key);
// The text as the game prints it (wrappedText).
void derelict_studio_wrap(size_t size);
const uint8_t* derelict_result();
size_t derelict_result_size();

// What the map may show of rooms[x][y]: 0 until the player has stood there, then ROOM_VISITED
// with the exitBit of each exit the room has (web/map_facts.h, named in derelict_map).
int32_t derelict_room(int32_t x, int32_t y);
}

// What has happened to a room, in the bytes of derelict_load_at; named in derelict_map.
enum : uint8_t {
  DERELICT_HAPPENED_ALIEN_DEAD = 1,
  DERELICT_HAPPENED_KEY_TAKEN = 2,
  DERELICT_HAPPENED_MEDPAC_TAKEN = 4,
  DERELICT_HAPPENED_RIFLE_TAKEN = 8,
};

#endif  // DERELICT_WEB_ENGINE_H_

#ifndef DERELICT_WEB_MAP_FACTS_H_
#define DERELICT_WEB_MAP_FACTS_H_

#include <cstdint>
#include <iterator>
#include <string>

#include "engine.h"
#include "game/session.h"
#include "world/room.h"

// The facts of the map and of the engine's answers that the pages and the site's build read from
// the engine (derelict_map) instead of writing them again.
namespace derelict {

// What derelict_room gives for a room the player has stood in, and its bit for an exit in
// `direction`: the exits' bits follow it in the directions' order.
inline constexpr int32_t ROOM_VISITED = 1;
inline constexpr int32_t exitBit(Direction direction) {
  return ROOM_VISITED << (1 + static_cast<int>(direction));
}

// The bit of each of HAPPENINGS (src/game/session.h), in its order, in the bytes of
// derelict_load_at.
inline constexpr uint8_t HAPPENED_BITS[] = {
    DERELICT_HAPPENED_ALIEN_DEAD,
    DERELICT_HAPPENED_KEY_TAKEN,
    DERELICT_HAPPENED_MEDPAC_TAKEN,
    DERELICT_HAPPENED_RIFLE_TAKEN,
};
static_assert(std::size(HAPPENED_BITS) == std::size(HAPPENINGS));

// The facts as one JSON object: "width" and "height" of the map; "start" and "final", the [x, y]
// of the start and the final room; "visited", ROOM_VISITED; "exits", one object a direction in
// the directions' order, with its "bit", its "letter" (the word's first) and its "name" (the word
// that walks it); "marks", each TextMark's name (wrappedStart, brokenWord, wrappedEnd) with the
// number derelict_marks gives it; "happened", each of HAPPENINGS' names with its HAPPENED_BITS
// bit.
std::string mapFacts();

}  // namespace derelict

#endif  // DERELICT_WEB_MAP_FACTS_H_

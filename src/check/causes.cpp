// Why rooms are out of reach (causes.h): the relaxed reachability run again with one door opened
// or one alien taken out, to see which rooms each of them keeps out.
#include "check/causes.h"

#include <algorithm>
#include <bit>
#include <map>

#include "check/text_notes.h"
#include "check/transitions.h"
#include "check/verdict.h"
#include "world/player.h"

namespace derelict {

namespace {

using solver::bitOf;

// The rooms of index `order[0]` to `order[count - 1]`, in that order, as a sentence names them:
// "room [4][1]", "rooms [3][1], [4][0] and [4][1]".
std::string roomList(const int8_t* order, int count) {
  std::string list = count == 1 ? "room " : "rooms ";
  for (int k = 0; k < count; ++k) {
    if (k != 0) list += k + 1 == count ? " and " : ", ";
    list.append("[").append(std::to_string(roomX(order[k]))).append("][");
    list.append(std::to_string(roomY(order[k]))).append("]");
  }
  return list;
}

// The rooms of `rooms` in the order of their indexes, as a sentence names them.
std::string roomList(uint32_t rooms) {
  int8_t order[ROOM_COUNT];
  int count = 0;
  for (uint32_t left = rooms; left != 0; left &= left - 1) {
    order[count++] = static_cast<int8_t>(std::countr_zero(left));
  }
  return roomList(order, count);
}

// The relaxed reachability of `story`, with what it held.
RelaxedHold holdOf(const Story& story) {
  bool reached[MAP_WIDTH][MAP_HEIGHT];
  RelaxedHold hold;
  relaxedReach(story, reached, INT32_MAX, nullptr, &hold);
  return hold;
}

// The most health a game can have, as the findings say it: the start's and 10 for each medpac of
// the rooms it can reach, "145 (13 medpacs)".
std::string healthAtHand(const RelaxedHold& hold) {
  if (hold.medpacs == 0) return std::to_string(hold.health) + " (no medpac)";
  return std::to_string(hold.health) + " (" + std::to_string(hold.medpacs) +
         (hold.medpacs == 1 ? " medpac)" : " medpacs)");
}

// Takes the alien out of the room of index `r`.
void removeAlien(Story& story, int r) {
  Room& room = story.rooms[roomX(r)][roomY(r)];
  room.hasAlien = false;
  room.alienHealth = 0;
}

// Works out the causes, round by round: each round looks at the relaxed reachability of `opened`,
// the story with every cause found so far taken away, so that causes behind causes come to light.
// What `opened` allows includes every game of the story, so each bound it gives holds for the
// story.
class Causes {
 public:
  Causes(const Story& story, const SearchResult& search) : story_(story), opened_(story) {
    for (int r = 0; r < ROOM_COUNT; ++r) {
      if (roomVerdict(search, roomX(r), roomY(r)) == Verdict::NO) outOfReach_ |= bitOf(r);
    }
    unexplained_ = outOfReach_;
  }

  std::vector<Finding> find() {
    for (bool found = unexplained_ != 0; found && unexplained_ != 0;) {
      const RelaxedHold hold = holdOf(opened_);
      if ((unexplained_ & hold.walkable & ~hold.reached) == 0) {
        found = shutDoors(hold) || unbeatableAliens(hold) || aliensInOrder(hold);
      } else {
        found = costlyAliens(hold);
      }
    }
    noWayIn(holdOf(opened_));
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return findings_;
  }

 private:
  // The rooms out of reach that `changed` (opened_ with one cause taken away) lets a player walk
  // to, beyond those `hold` let him; the rooms it lets him reach are explained.
  uint32_t behind(const Story& changed, const RelaxedHold& hold) {
    const RelaxedHold after = holdOf(changed);
    const uint32_t rooms = after.walkable & ~hold.walkable & outOfReach_;
    if ((rooms & unexplained_) == 0) return 0;
    unexplained_ &= ~after.reached;
    opened_ = changed;
    return rooms;
  }

  // A door of a room reached that needs a higher key level than the keys of the rooms reached.
  bool shutDoors(const RelaxedHold& hold) {
    for (int r = 0; r < ROOM_COUNT; ++r) {
      if ((hold.reached & bitOf(r)) == 0 || hold.alienLives[r]) continue;
      const int x = roomX(r);
      const int y = roomY(r);
      for (int d = 0; d < DIRECTION_COUNT; ++d) {
        const Direction direction = static_cast<Direction>(d);
        const DirectionInfo& way = DIRECTIONS[d];
        const Room& room = opened_.rooms[x][y];
        const int32_t level = keyOf(room, direction);
        if (!exitOf(room, direction) || !onMap(x + way.dx, y + way.dy) || level <= hold.keyLevel ||
            (hold.reached & bitOf(roomIndex(x + way.dx, y + way.dy))) != 0) {
          continue;
        }
        Story changed = opened_;
        setKey(changed.rooms[x][y], direction, hold.keyLevel);
        const uint32_t rooms = behind(changed, hold);
        if (rooms == 0) continue;
        add(story_.roomLines[x][y].field[way.keyField], x, y, way.keyField,
            "the exit " + std::string(way.word) + " from " + roomName(x, y) + " needs a level " +
                std::to_string(level) + " key, but no game holds more than level " +
                std::to_string(hold.keyLevel) + " before it; it shuts off " + roomList(rooms));
        return true;
      }
    }
    return false;
  }

  // The alien of a room reached that no game can kill, which keeps the room's exits shut.
  bool unbeatableAliens(const RelaxedHold& hold) {
    for (int r = 0; r < ROOM_COUNT; ++r) {
      if ((hold.reached & bitOf(r)) == 0 || !hold.alienLives[r]) continue;
      Story changed = opened_;
      removeAlien(changed, r);
      const uint32_t rooms = behind(changed, hold);
      if (rooms == 0) continue;
      const int x = roomX(r);
      const int y = roomY(r);
      const Room& room = story_.rooms[x][y];
      const std::string alien =
          "the alien in " + roomName(x, y) + " (strength " + std::to_string(room.alienHealth) + ")";
      std::string why;
      if (!room.hasAlien) {
        why = " cannot be shot (hasAlien is 0)";
      } else if (isFinalRoom(x, y)) {
        why = " is never killed, as shoot in the final room ends the game,";
      } else {
        why = " takes more health to kill than the " + healthAtHand(hold) + " a game can have";
      }
      add(story_.roomLines[x][y].field[Room::ALIEN_HEALTH], x, y, Room::ALIEN_HEALTH,
          alien + why + " and blocks its exits; it shuts off " + roomList(rooms));
      return true;
    }
    return false;
  }

  // An alien that each game meets with too little health: every order of the fights before it
  // leaves too few medpacs at hand for its own fight.
  bool aliensInOrder(const RelaxedHold& hold) {
    const uint32_t reached = hold.reached & hold.inOrder;
    for (uint32_t left = hold.neverKilled; left != 0; left &= left - 1) {
      const int r = std::countr_zero(left);
      Story changed = opened_;
      removeAlien(changed, r);
      const RelaxedHold after = holdOf(changed);
      const uint32_t rooms = after.reached & after.inOrder & ~reached & outOfReach_;
      if ((rooms & unexplained_) == 0) continue;
      unexplained_ &= ~rooms;
      opened_ = changed;
      const FightAttempt& attempt = hold.attempt[r];
      const int x = roomX(r);
      const int y = roomY(r);
      const std::string before = roomList(attempt.order, attempt.count);
      RelaxedHold atHand;
      atHand.health = attempt.atHand;
      atHand.medpacs = attempt.medpacs;
      const std::string alien = "no game kills the alien in " + roomName(x, y) + " (strength " +
                                std::to_string(story_.rooms[x][y].alienHealth) + ") alive: ";
      const std::string fight =
          attempt.needed == INT32_MAX
              ? "it takes more health than the " + healthAtHand(atHand) + " a game has by then"
              : (attempt.count == 0 ? "its fight" : "its fight after those in " + before) +
                    " takes at least " + std::to_string(attempt.needed) +
                    " health, but a game has at most " + healthAtHand(atHand) + " by then";
      add(story_.roomLines[x][y].field[Room::ALIEN_HEALTH], x, y, Room::ALIEN_HEALTH,
          alien + fight + "; it shuts off " + roomList(rooms));
      return true;
    }
    return false;
  }

  // Rooms a player can walk to, whose aliens on every way take more health than he can have.
  bool costlyAliens(const RelaxedHold& hold) {
    std::map<uint32_t, uint32_t> roomsBehind;  // the aliens on every way, and the rooms behind them
    for (int r = 0; r < ROOM_COUNT; ++r) {
      if ((unexplained_ & hold.walkable & ~hold.reached & bitOf(r)) == 0) continue;
      uint32_t aliens = 0;
      for (uint32_t on = hold.onEveryWay[r]; on != 0; on &= on - 1) {
        if (hold.loss[std::countr_zero(on)] > 0) aliens |= bitOf(std::countr_zero(on));
      }
      // Behind aliens already named, a room is named with them: they alone cost too much.
      uint32_t named = aliens;
      for (const auto& [fewer, rooms] : roomsBehind) {
        if ((fewer & ~aliens) == 0) named = fewer;
      }
      roomsBehind[named] |= bitOf(r);
    }
    for (const auto& [aliens, rooms] : roomsBehind) {
      int32_t cost = 0;
      for (uint32_t on = aliens; on != 0; on &= on - 1) cost += hold.loss[std::countr_zero(on)];
      const int first = std::countr_zero(aliens);
      const int x = roomX(first);
      const int y = roomY(first);
      add(story_.roomLines[x][y].field[Room::ALIEN_HEALTH], x, y, Room::ALIEN_HEALTH,
          "the " + std::string(std::popcount(aliens) == 1 ? "alien in " : "aliens in ") +
              roomList(aliens) + ", on every way to " + roomList(rooms) + ", take at least " +
              std::to_string(cost + 1) + " health to get past, but a game has at most " +
              healthAtHand(hold));
      unexplained_ &= ~rooms;
      for (uint32_t on = aliens; on != 0; on &= on - 1) removeAlien(opened_, std::countr_zero(on));
    }
    return !roomsBehind.empty();
  }

  // The rooms left that no exit from the rest of the ship leads into: one finding for those
  // closed on every side, one for those that only one-way exits leave.
  void noWayIn(const RelaxedHold& hold) {
    uint32_t left = unexplained_ & ~hold.walkable;
    uint32_t closed = 0;
    uint32_t oneWay = 0;
    while (left != 0) {
      // The group of rooms joined by exits either way to the first one left.
      uint32_t group = bitOf(std::countr_zero(left));
      for (uint32_t before = 0; group != before;) {
        before = group;
        for (int r = 0; r < ROOM_COUNT; ++r) {
          for (int d = 0; d < DIRECTION_COUNT; ++d) {
            const int to = neighbour(r, d);
            if (to >= 0 && (left & bitOf(r)) != 0 && (left & bitOf(to)) != 0 &&
                (group & (bitOf(r) | bitOf(to))) != 0) {
              group |= bitOf(r) | bitOf(to);
            }
          }
        }
      }
      left &= ~group;
      bool wayIn = false;
      bool wayOut = false;
      for (int r = 0; r < ROOM_COUNT; ++r) {
        for (int d = 0; d < DIRECTION_COUNT; ++d) {
          const int to = neighbour(r, d);
          if (to < 0) continue;
          const bool from = (group & bitOf(r)) != 0;
          const bool into = (group & bitOf(to)) != 0;
          wayIn = wayIn || (!from && into);
          wayOut = wayOut || (from && !into);
        }
      }
      if (wayIn) continue;  // its ways in come from rooms out of reach for other causes
      (wayOut ? oneWay : closed) |= group;
    }
    for (const uint32_t rooms : {closed, oneWay}) {
      if (rooms == 0) continue;
      int first = std::countr_zero(rooms);  // the first of them in the file
      for (uint32_t each = rooms; each != 0; each &= each - 1) {
        const int r = std::countr_zero(each);
        if (lineOf(r, Room::DESCRIPTION) < lineOf(first, Room::DESCRIPTION)) first = r;
      }
      const int x = roomX(first);
      const int y = roomY(first);
      add(story_.roomLines[x][y].field[Room::DESCRIPTION], x, y, Room::DESCRIPTION,
          "no exit leads into " + roomList(rooms) + " from the rest of the ship" +
              (rooms == oneWay ? "; only one-way exits lead away" : ""));
      unexplained_ &= ~rooms;
    }
  }

  // The room an exit of room `r` that way leads to in the story, or -1 when there is none.
  int neighbour(int r, int d) const {
    const int x = roomX(r) + DIRECTIONS[d].dx;
    const int y = roomY(r) + DIRECTIONS[d].dy;
    if (!exitOf(story_.rooms[roomX(r)][roomY(r)], static_cast<Direction>(d)) || !onMap(x, y)) {
      return -1;
    }
    return roomIndex(x, y);
  }

  int lineOf(int r, Room::Field field) const {
    return story_.roomLines[roomX(r)][roomY(r)].field[field];
  }

  void add(int line, int x, int y, int field, std::string message) {
    findings_.push_back({line, std::move(message), x, y, field});
  }

  const Story& story_;
  Story opened_;
  uint32_t outOfReach_ = 0;
  uint32_t unexplained_ = 0;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> unreachedCauses(const Story& story, const SearchResult& search) {
  return Causes(story, search).find();
}

std::vector<Finding> storyNotes(const Story& story, const SearchResult& search) {
  std::vector<Finding> notes = checkStoryNotes(story);
  const std::vector<Finding> causes = unreachedCauses(story, search);
  notes.insert(notes.end(), causes.begin(), causes.end());
  std::stable_sort(notes.begin(), notes.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return notes;
}

}  // namespace derelict

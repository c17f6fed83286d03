// The one answer of a search to each question (solver.h).
#include "check/verdict.h"

namespace derelict {

// YES as soon as the search reached the room. Otherwise any recorded reason other than NOT_PROVEN
// counts as a proof and gives NO. A room neither reached nor proven out of reach stays UNDECIDED.
Verdict roomVerdict(const SearchResult& search, int x, int y) {
  if (search.roomReached[x][y]) return Verdict::YES;
  return search.outOfReach[x][y] != OutOfReach::NOT_PROVEN ? Verdict::NO : Verdict::UNDECIDED;
}

// A taken rifle outranks the never-taken proof. With neither flag set for rooms[x][y], the answer
// is UNDECIDED.
Verdict rifleVerdict(const SearchResult& search, int x, int y) {
  if (search.rifleTaken[x][y]) return Verdict::YES;
  return search.rifleNeverTaken[x][y] ? Verdict::NO : Verdict::UNDECIDED;
}

// finalRoomReached answers YES directly. Otherwise the final room's own roomVerdict decides, so a
// proof that it is out of reach gives NO and anything less stays UNDECIDED.
Verdict winVerdict(const SearchResult& search) {
  if (search.finalRoomReached) return Verdict::YES;
  return roomVerdict(search, FINAL_X, FINAL_Y);
}

const char* verdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::YES:
      return "yes";
    case Verdict::NO:
      return "no";
    case Verdict::UNDECIDED:
      // UNDECIDED leaves the switch and shares the return below with any value outside the three
      // enumerators.
      break;
  }
  return "undecided";
}

std::string outOfReachReason(OutOfReach why) {
  switch (why) {
    case OutOfReach::TOO_COSTLY:
      return ": the aliens on every way there cost more health than all the medpacs can give";
    case OutOfReach::FIGHTS_IN_ORDER:
      return ": the aliens on the ways there cost more health than the medpacs reached before them "
             "can give";
    case OutOfReach::NO_ALIVE_WAY:
      return ": no game gets there alive";
    // NOT_PROVEN and any other value give an empty string, so the caller's sentence ends with no
    // reason after it.
    default:
      return "";
  }
}

std::string undecidedReport(const Story& story, const SearchResult& search) {
  // Empty only when none of the three gaps is flagged; each of them leads to one of the endings
  // below.
  if (!search.incomplete && !search.riflesUndecided && !search.walkthroughUnknown) return "";
  std::string rooms;
  std::string rifles;
  // Both lists are joined with ", " in x-major order. A rifle is listed only where the story puts
  // one in that room.
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      if (roomVerdict(search, x, y) == Verdict::UNDECIDED) {
        rooms += (rooms.empty() ? "" : ", ") + roomName(x, y);
      }
      if (story.rooms[x][y].hasRifle && rifleVerdict(search, x, y) == Verdict::UNDECIDED) {
        rifles += (rifles.empty() ? "" : ", ") + roomName(x, y);
      }
    }
  }
  std::string message =
      "the search stopped after " + std::to_string(search.statesSeen) + " game states; ";
  if (!rooms.empty()) message += "undecided whether a game reaches " + rooms + "; ";
  // Checked from the widest gap to the narrowest: the win, then its walkthrough, then an
  // incomplete search, then the rifles alone. So the last sentence is reached only with
  // walkthroughUnknown and incomplete both false.
  if (winVerdict(search) == Verdict::UNDECIDED)
    return message + "undecided whether the story can be won";
  if (search.walkthroughUnknown) {
    return message + "the story can be won, but its shortest walkthrough is unknown";
  }
  if (search.incomplete) return message + "whether every rifle can be taken is unknown";
  return message + "the rooms and the win are decided, but whether the rifle in " + rifles +
         " can be taken is undecided: it alone would cost more game states than they did";
}

std::string noWalkthroughReason(const SearchResult& search) {
  switch (winVerdict(search)) {
    case Verdict::NO:
      return "no game reaches the final room alive";
    case Verdict::UNDECIDED:
      return "undecided whether the story can be won after " + std::to_string(search.statesSeen) +
             " game states";
    case Verdict::YES:
      break;
  }
  // With the win decided YES, the only reason left is an unknown shortest way; otherwise empty.
  return search.walkthroughUnknown ? "the search stopped before it found the shortest way" : "";
}

void writeSearchJson(JsonWriter& json, const Story& story, const SearchResult& search) {
  json.beginObject().key("winnable").string(verdictWord(winVerdict(search)));
  json.key("walkthrough");
  // A walkthrough is written only when the win is YES and the search knows its shortest way, so
  // null covers NO, UNDECIDED and an unknown way alike.
  if (winVerdict(search) == Verdict::YES && !search.walkthroughUnknown) {
    json.beginArray();
    for (const std::string& command : search.walkthrough) json.string(command);
    json.endArray();
  } else {
    json.null();
  }
  json.key("statesSeen").number(static_cast<int64_t>(search.statesSeen));
  json.key("rooms").beginArray();
  // Rooms go in room-index order, mapped to places by roomX and roomY.
  for (int r = 0; r < ROOM_COUNT; ++r) {
    const int x = roomX(r);
    const int y = roomY(r);
    json.beginObject().key("x").number(x).key("y").number(y);
    json.key("reached").string(verdictWord(roomVerdict(search, x, y))).key("rifle");
    if (story.rooms[x][y].hasRifle) {
      json.string(verdictWord(rifleVerdict(search, x, y)));
    } else {
      json.null();
    }
    json.endObject();
  }
  json.endArray().endObject();
}

}  // namespace derelict

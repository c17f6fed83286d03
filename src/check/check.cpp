/*
 * Turns a parsed story and its search into the findings and text that storycheck prints.
 * checkStoryRules runs each rule of the whole file, then each room rule on a Record per room.
 * checkStorySearch turns the search's verdicts into findings. checkStory joins both lists, and
 * checkReport formats them with storyNotes and a summary line. storyReport parses first: on a
 * refusal it returns only the refusal text; otherwise it searches once and builds the report and
 * the SVG from that one search.
 */
#include "check/check.h"

#include <algorithm>
#include <iterator>

#include "check/causes.h"
#include "check/report.h"
#include "check/verdict.h"
#include "support/wrap.h"
#include "world/player.h"

namespace derelict {

namespace {

// Adds a finding for each way in which `text` breaks the rules that printing relies on.
void checkText(std::vector<Finding>& findings, const std::string& text, int line,
               const std::string& what, int x = -1, int y = -1, int field = -1) {
  // Returning here also keeps the text.back() and text[text.size() - 2] reads below from touching
  // an empty string, so an empty text gets no finding at all.
  if (text.empty()) return;
  for (char c : text) {
    // The cast keeps bytes above 127 from reading as negative where char is signed; the break
    // gives at most one such finding per text.
    if (static_cast<unsigned char>(c) > 127) {
      findings.push_back({line,
                          what +
                              " holds bytes above 127: the game counts bytes, so its lines "
                              "print shorter than " +
                              std::to_string(WRAP_WIDTH) +
                              " columns and a long word can be cut inside a character",
                          x, y, field});
      break;
    }
  }
  // The else branch runs only when the text ends in a space: "ab " passes, while "ab  " and " "
  // are both reported.
  if (text.back() != ' ') {
    findings.push_back(
        {line, what + " does not end in a space, so its last line will not print as written", x, y,
         field});
  } else if (text.size() == 1 || text[text.size() - 2] == ' ') {
    findings.push_back(
        {line, what + " ends in more than one space, or is only a space", x, y, field});
  }
  // Words are runs between spaces, so two spaces in a row make a word of length 0. i runs one past
  // the end so that the last word is measured too.
  size_t wordStart = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ' ') {
      // A word of WRAP_WIDTH characters or more is reported; only the first long word is named,
      // because the return ends the check.
      if (i - wordStart > WRAP_WIDTH - 1) {
        findings.push_back({line,
                            what + " has a word of " + std::to_string(i - wordStart) +
                                " characters; words must have at most " +
                                std::to_string(WRAP_WIDTH - 1),
                            x, y, field});
        return;
      }
      wordStart = i + 1;
    }
  }
}

// The strengths with an encounter text, as a sentence lists them: "12, 8 or 4".
std::string encounterStrengths() {
  std::string list;
  const size_t count = std::size(ENCOUNTER_STRENGTHS);
  for (size_t i = 0; i < count; ++i) {
    // With three strengths, i = 1 adds ", " and i = 2 adds " or ", giving the form "12, 8 or 4".
    if (i > 0) list += i + 1 == count ? " or " : ", ";
    list += std::to_string(ENCOUNTER_STRENGTHS[i]);
  }
  return list;
}

// The number of lines of `text`, a last line without a line feed included.
int lineCount(const std::string& text) {
  int count = 0;
  for (char c : text) count += c == '\n' ? 1 : 0;
  // "a\nb" counts 2, "a\n" counts 1 and "" counts 0, so a last line without a line feed is still
  // counted.
  if (!text.empty() && text.back() != '\n') ++count;
  return count;
}

// Orders `findings` by the lines they name, keeping the order of those at one line.
void sortByLine(std::vector<Finding>& findings) {
  // The stable sort keeps findings at one line in the order they were added, which is what makes
  // the rule order matter.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
}

// A room's record under check: its values, the line of each, its place and how messages name it.
struct Record {
  // The reference and the lines pointer point into the story, so a Record must not outlive it.
  // lines is indexed by Room::Field and gives the line of each value.
  const Room& room;
  const int* lines;
  int x;
  int y;
  std::string name;
};

// A rule of the whole file, and a rule of each room's record: each adds a finding for every
// place that breaks it. Findings at one line stand in the order of the rules.
using StoryRule = void (*)(const Story& story, const std::string& text,
                           std::vector<Finding>& findings);
using RoomRule = void (*)(const Story& story, const Record& record, std::vector<Finding>& findings);

// The introduction and ending lines print well.
void introductionAndEndingsPrintWell(const Story& story, const std::string&,
                                     std::vector<Finding>& findings) {
  for (int i = 0; i < 2; ++i) {
    checkText(findings, story.introduction[i], story.introductionLines[i],
              "introduction line " + std::to_string(i + 1));
    checkText(findings, story.endings[i], story.endingLines[i],
              "ending line " + std::to_string(i + 1));
  }
}

// No line follows the last one the game reads.
void nothingFollowsTheEndings(const Story& story, const std::string& text,
                              std::vector<Finding>& findings) {
  const int lines = lineCount(text);
  if (lines <= story.endingLines[1]) return;
  const int extra = lines - story.endingLines[1];
  findings.push_back({story.endingLines[1] + 1,
                      std::to_string(extra) + (extra == 1 ? " line follows" : " lines follow") +
                          " ending line 2 and the game never reads " +
                          (extra == 1 ? "it" : "them") + " (often a line above is one too many)"});
}

// The texts the game shows of a room print well: the final room's look text and a commText
// without a CommStation are never shown.
void roomTextsPrintWell(const Story&, const Record& r, std::vector<Finding>& findings) {
  // shown is paired index by index with texts, so a text is checked only where the game can show
  // it.
  const bool shown[] = {true, !isFinalRoom(r.x, r.y), r.room.hasCommStation};
  const Room::Field texts[] = {Room::DESCRIPTION, Room::LOOK_TEXT, Room::COMM_TEXT};
  for (size_t i = 0; i < std::size(texts); ++i) {
    if (!shown[i]) continue;
    const FieldInfo& field = FIELDS[texts[i]];
    // field.text is a pointer to a string member of Room, which picks the text named by texts[i].
    checkText(findings, r.room.*field.text, r.lines[texts[i]],
              std::string("the ") + field.name + " of " + r.name, r.x, r.y, texts[i]);
  }
}

// Every passage can be walked back.
void passagesGoBothWays(const Story& story, const Record& r, std::vector<Finding>& findings) {
  for (int d = 0; d < DIRECTION_COUNT; ++d) {
    const DirectionInfo& way = DIRECTIONS[d];
    if (!exitOf(r.room, static_cast<Direction>(d))) continue;
    const int nx = r.x + way.dx;
    const int ny = r.y + way.dy;
    // A one-way finding needs the neighbour to have no exit back the opposite way; a passage open
    // on both sides passes.
    if (exitOf(story.rooms[nx][ny], way.opposite)) continue;
    findings.push_back({r.lines[way.exitField],
                        "the passage " + std::string(way.word) + " from " + r.name + " to " +
                            roomName(nx, ny) + " is one-way: " + roomName(nx, ny) +
                            " has no exit " + directionInfo(way.opposite).word,
                        r.x, r.y, way.exitField});
  }
}

// A living alien can be shot.
void aliensCanBeShot(const Story&, const Record& r, std::vector<Finding>& findings) {
  // This rule and aliensLive below never both fire for one room: this one needs hasAlien to be
  // false with positive strength, that one needs hasAlien to be true with strength at most 0.
  if (r.room.hasAlien || r.room.alienHealth <= 0) return;
  findings.push_back({r.lines[Room::ALIEN_HEALTH],
                      r.name + " has an alien of strength " + std::to_string(r.room.alienHealth) +
                          " that cannot be shot (hasAlien is 0): it traps the player",
                      r.x, r.y, Room::ALIEN_HEALTH});
}

// An alien is alive at the start.
void aliensLive(const Story&, const Record& r, std::vector<Finding>& findings) {
  if (!r.room.hasAlien || r.room.alienHealth > 0) return;
  findings.push_back({r.lines[Room::ALIEN_HEALTH],
                      r.name + " has an alien that is dead from the start (alienHealth " +
                          std::to_string(r.room.alienHealth) + ")",
                      r.x, r.y, Room::ALIEN_HEALTH});
}

// A CommStation has something to say.
void commStationsSpeak(const Story&, const Record& r, std::vector<Finding>& findings) {
  if (!r.room.hasCommStation || !r.room.commText.empty()) return;
  findings.push_back({r.lines[Room::COMM_TEXT],
                      r.name + " has a CommStation with an empty commText: use comm prints "
                               "nothing",
                      r.x, r.y, Room::COMM_TEXT});
}

// A rifle closet holds the medpac it shows.
void rifleClosetsHoldMedpacs(const Story&, const Record& r, std::vector<Finding>& findings) {
  if (!r.room.hasRifle || r.room.hasMedpac) return;
  findings.push_back(
      {r.lines[Room::HAS_RIFLE],
       "the rifle closet in " + r.name + " shows a medpac, but the room has none (hasMedpac is 0)",
       r.x, r.y, Room::HAS_RIFLE});
}

// A living alien has an encounter text, or the room's description must describe it.
void aliensHaveEncounters(const Story&, const Record& r, std::vector<Finding>& findings) {
  const Room& room = r.room;
  // A null encounterText means the strength has no encounter text of its own.
  if (!room.hasAlien || room.alienHealth <= 0 || encounterText(room.alienHealth) != nullptr) {
    return;
  }
  findings.push_back({r.lines[Room::ALIEN_HEALTH],
                      "the alien in " + r.name + " has strength " +
                          std::to_string(room.alienHealth) + ", not " + encounterStrengths() +
                          ": while it lives the room shows its description, which must "
                          "describe the alien",
                      r.x, r.y, Room::ALIEN_HEALTH});
}

// The order of these arrays sets the order of findings at one line, since the sort that follows is
// stable.
const StoryRule STORY_RULES[] = {introductionAndEndingsPrintWell, nothingFollowsTheEndings};
const RoomRule ROOM_RULES[] = {roomTextsPrintWell,  passagesGoBothWays, aliensCanBeShot,
                               aliensLive,          commStationsSpeak,  rifleClosetsHoldMedpacs,
                               aliensHaveEncounters};

}  // namespace

std::string summaryLine(const std::string& name, const SearchResult& search) {
  // Counts only YES and UNDECIDED rooms; the rooms counted as neither are those the search proved
  // out of reach.
  int reached = 0;
  int undecided = 0;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      reached += roomVerdict(search, x, y) == Verdict::YES ? 1 : 0;
      undecided += roomVerdict(search, x, y) == Verdict::UNDECIDED ? 1 : 0;
    }
  }
  // This gives a line such as "name: 18 of N rooms reachable, 2 undecided; " with the win verdict
  // added after it.
  std::string line = name + ": " + std::to_string(reached) + " of " + std::to_string(ROOM_COUNT) +
                     " rooms reachable" +
                     (undecided > 0 ? ", " + std::to_string(undecided) + " undecided; " : "; ");
  switch (winVerdict(search)) {
    case Verdict::NO:
      return line + "not winnable";
    case Verdict::UNDECIDED:
      return line + "winnable: undecided after " + std::to_string(search.statesSeen) +
             " game states";
    case Verdict::YES:
      break;
  }
  // The win is proven but no walkthrough was kept, so the line gives no command count.
  if (search.walkthroughUnknown) return line + "winnable";
  // The walkthrough reaches the final room; look or shoot there wins.
  return line + "winnable in " + std::to_string(search.walkthrough.size() + 1) + " commands";
}

std::vector<Finding> checkStoryRules(const Story& story, const std::string& text) {
  std::vector<Finding> findings;
  for (const StoryRule rule : STORY_RULES) rule(story, text, findings);
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      // A fresh Record is built for each room, so roomName is computed once per room rather than
      // once per rule.
      const Record record{story.rooms[x][y], story.roomLines[x][y].field, x, y, roomName(x, y)};
      for (const RoomRule rule : ROOM_RULES) rule(story, record, findings);
    }
  }
  sortByLine(findings);
  return findings;
}

std::vector<Finding> checkStorySearch(const Story& story, const SearchResult& search) {
  std::vector<Finding> findings;
  for (int x = 0; x < MAP_WIDTH; ++x) {
    for (int y = 0; y < MAP_HEIGHT; ++y) {
      const Room& room = story.rooms[x][y];
      const int* lines = story.roomLines[x][y].field;
      const std::string name = roomName(x, y);
      // Only rooms proven out of reach are reported; undecided rooms are left to the undecided
      // report below.
      if (roomVerdict(search, x, y) == Verdict::NO) {
        findings.push_back({lines[Room::DESCRIPTION],
                            (isFinalRoom(x, y) ? "the final room, " + name + "," : name) +
                                " can never be reached from the start room" +
                                outOfReachReason(search.outOfReach[x][y]),
                            x, y, Room::DESCRIPTION});
      }
      if (room.hasRifle && rifleVerdict(search, x, y) == Verdict::NO) {
        findings.push_back({lines[Room::HAS_RIFLE],
                            "the rifle in " + name + " can never be taken (it needs a level " +
                                std::to_string(RIFLE_KEY_LEVEL) + " key)",
                            x, y, Room::HAS_RIFLE});
      }
      if (search.keyPassesRifle[x][y]) {
        findings.push_back({lines[Room::HAS_KEY],
                            "the key in " + name + " can raise the key level beyond " +
                                std::to_string(RIFLE_KEY_LEVEL) +
                                " while the rifle is still in its closet",
                            x, y, Room::HAS_KEY});
      }
    }
  }
  // The undecided report has no room of its own, so it is placed at the line of the start room's
  // description.
  const std::string undecided = undecidedReport(story, search);
  if (!undecided.empty()) {
    findings.push_back({story.roomLines[START_X][START_Y].field[Room::DESCRIPTION], undecided,
                        START_X, START_Y, Room::DESCRIPTION});
  }
  sortByLine(findings);
  return findings;
}

std::vector<Finding> checkStory(const Story& story, const SearchResult& search,
                                const std::string& text) {
  // Of two findings at one line, the rules' stands first, as each room's are checked first.
  std::vector<Finding> findings = checkStoryRules(story, text);
  // The rules' findings go in first, and the stable sort below keeps them ahead of the search's
  // findings at the same line.
  const std::vector<Finding> searched = checkStorySearch(story, search);
  findings.insert(findings.end(), searched.begin(), searched.end());
  sortByLine(findings);
  return findings;
}

std::vector<std::string> walkthroughScript(const SearchResult& search) {
  // Without a proven win and a known walkthrough there is no script, and the caller gets an empty
  // list.
  if (winVerdict(search) != Verdict::YES || search.walkthroughUnknown) return {};
  // The first entry is an empty line, so the script starts with the input that the pause after the
  // first introduction line waits for.
  std::vector<std::string> script{""};  // answers the pause after the first introduction line
  script.insert(script.end(), search.walkthrough.begin(), search.walkthrough.end());
  return script;
}

CheckReport checkReport(const std::string& name, const Story& story, const SearchResult& search,
                        const std::string& text) {
  CheckReport report;
  const std::vector<Finding> findings = checkStory(story, search, text);
  for (const Finding& finding : findings) {
    // Each warning takes the compiler-like form "name:line: warning: message", one per line.
    report.warnings +=
        name + ':' + std::to_string(finding.line) + ": warning: " + finding.message + '\n';
  }
  // Notes are kept in a separate string from warnings; storyReport prints them after all the
  // warnings.
  for (const Finding& note : storyNotes(story, search)) {
    report.notes += name + ':' + std::to_string(note.line) + ": note: " + note.message + '\n';
  }
  report.summary = summaryLine(name, search) + '\n';
  return report;
}

std::string refusalReport(const std::string& text, const LoadError& error) {
  // The miscount note may be empty, and in that case nothing beyond the error line is added.
  const std::string note = lineMiscountNote(text, error);
  return error.message() + '\n' + (note.empty() ? "" : note + '\n');
}

StoryReport storyReport(const std::string& name, const std::string& text) {
  StoryReport report;
  Story story;
  LoadError error;
  // A refused story gets neither a search nor an SVG; report.lines holds only the refusal text.
  if (!parseStory(name, text, story, error)) {
    report.refused = true;
    report.lines = refusalReport(text, error);
    return report;
  }
  // The story is searched once, and that one result feeds both the report and the drawing.
  const SearchResult search = searchStory(story);
  const CheckReport check = checkReport(name, story, search, text);
  report.lines = check.warnings + check.notes + check.summary;
  report.svg = storySvg(story, search);
  return report;
}

}  // namespace derelict

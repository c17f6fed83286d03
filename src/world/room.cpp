/*
 * Carries out a room's part of the game. It fills the room's fields from the story file in the
 * order of FIELDS and prints the room on entry. It performs look, take, use, shoot and move
 * against the Player it is given. Each operation writes messages to the console and may change the
 * room's flags and the player's health, key level, damage, inventory or position. The alien
 * strength chooses the entry text and, while above zero, blocks every exit.
 */
#include "world/room.h"

#include <iterator>

#include "support/wrap.h"

namespace derelict {

namespace {

constexpr const char* MOTHER_ALIEN_TEXT =
    "As you step into the room you see before you a gigantic alien, the mother of the \n"
    "aliens aboard the ship.  She is over 15 feet tall and has four long arms with \n\n"
    "deadly claws at the end of them.  She bares her teeth at you and moves her \n\n"
    "arms into an attack position.  She lets out a growl so loud that it rocks the \n\n"
    "entire ship.  SHE'S ATTACKING!!!\n";
constexpr const char* LARGE_ALIEN_TEXT =
    "As you move into the room you see... A LARGE ALIEN THAT IS ABOUT TO ATTACK \n\nYOU!!!\n";
constexpr const char* SMALL_ALIEN_TEXT =
    "There is a light in the middle of the room flickering on and off and on.  When \n\n"
    "the light is on, you can make see that the room is fairly disheveled and off in \n"
    "the corner you see something about half your size.  As it turns around toward \n\n"
    "you it looks like some strange alien and it is finishing off what appears \n\n"
    "to have been a researcher.  Just then the alien starts charging for you... \n\n"
    "SHOOT IT!!!\n";

constexpr const char* MEDPAC_ITEM = "medpac";

// The alien's blow, by its strength after the player's shot.
int32_t alienBlow(int32_t alienHealth) {
  // Given the strength after the shot: an alien at 10 hit for 2 drops to 8 and strikes for 3. One
  // brought to 0 or below strikes for nothing.
  if (alienHealth >= 9) return 4;
  if (alienHealth >= 5) return 3;
  if (alienHealth >= 1) return 2;
  return 0;
}

}  // namespace

const char* encounterText(int32_t alienHealth) {
  // In the order of ENCOUNTER_STRENGTHS.
  const char* const texts[] = {MOTHER_ALIEN_TEXT, LARGE_ALIEN_TEXT, SMALL_ALIEN_TEXT};
  // Keeps the texts and the strengths the same length, so each strength has its text.
  static_assert(std::size(texts) == std::size(ENCOUNTER_STRENGTHS));
  for (size_t i = 0; i < std::size(texts); ++i) {
    // Only an exact strength matches; any other value, such as one lowered by a shot, gives no
    // text.
    if (alienHealth == ENCOUNTER_STRENGTHS[i]) return texts[i];
  }
  return nullptr;
}

void Room::read(StoryFile& storyFile) {
  // Starting as TEXT means a first text field skips nothing.
  ValueKind previous = ValueKind::TEXT;
  for (int f = 0; f < FIELD_COUNT; ++f) {
    const FieldInfo& field = FIELDS[f];
    switch (field.kind) {
      case ValueKind::TEXT:
        // A text after the numbers starts on the line after them, whatever follows them.
        if (previous != ValueKind::TEXT) storyFile.skipRestOfLine();
        // The table names the member to fill through a pointer to member.
        storyFile.readLine(this->*field.text, field.name, f);
        break;
      case ValueKind::FLAG:
        storyFile.readFlag(this->*field.flag, field.name, f);
        break;
      case ValueKind::NUMBER:
        storyFile.readInt(this->*field.number, field.name, f);
        break;
    }
    previous = field.kind;
  }
}

void Room::enter(Console& console) const {
  // An encounter replaces the description and is printed as it stands, not wrapped.
  if (const char* encounter = encounterText(alienHealth)) return console.line(encounter);
  printWrapped(console, description);
}

void Room::look(const Player& player, Console& console) {
  // The room counts as searched even when the rifle closet opens instead.
  searched = true;
  if (player.keyLevel == RIFLE_KEY_LEVEL && hasRifle) {
    console.line(" The small closet opens and inside you see a concussion rifle and a medpac!!\n");
    return;
  }
  printWrapped(console, lookText);
}

void Room::take(std::string_view item, Player& player, Console& console) {
  int32_t& keyLevel = player.keyLevel;
  Stack& inventory = player.inventory;
  if (item == "key") {
    if (!hasKey) return console.line("There is no key in this room.");
    // Each key raises the level by one, and the room then has none.
    ++keyLevel;
    console.write("You now have a level ");
    console.write(keyLevel);
    console.line(" key.\n");
    hasKey = false;
    return;
  }
  if (item == "medpac") {
    if (!hasMedpac) return console.line("No Medpacs in this room.");
    // A full pack would refuse the medpac and lose it, so it stays in the room.
    if (inventory.size() >= STACK_CAPACITY) {
      return console.line("Your pack is full, so you leave the MedPac where it is.\n");
    }
    console.line("You put the MedPac in your pack\n");
    inventory.push(MEDPAC_ITEM);
    hasMedpac = false;
    return;
  }
  if (item == "rifle") {
    // The rifle is taken only at exactly RIFLE_KEY_LEVEL, the level at which look shows it.
    if (!(hasRifle && keyLevel == RIFLE_KEY_LEVEL)) return console.line("There is no gun to take.");
    console.line("With your new cuncussion rifle you now do twice the damage as before\n");
    player.damage = RIFLE_DAMAGE;
    hasRifle = false;
    return;
  }
  if (item == "book" || item == "magazine") {
    return console.line(
        "You pick it up and flip through it but it does not look that interesting.\n");
  }
  if (item == "egg") {
    return console.line(
        "You walk over to the egg and try and lift it but it is much to heavy.  The only \n"
        "way you could lift it is if you were fueled by some super-human fury.\n");
  }
  console.line("You cannot take that.\n");
}

void Room::use(std::string_view item, Player& player, Console& console) {
  int32_t& health = player.health;
  Stack& inventory = player.inventory;
  if (item == "comm") {
    if (!hasCommStation) return console.line("There is no CommStation in the room.\n");
    return printWrapped(console, commText);
  }
  if (item == "medpac") {
    if (inventory.isEmpty()) return console.line("You have no medpacs in your inventory.");
    // The heal is capped at MEDPAC_CEILING, so a player already above it is brought down to it.
    health += MEDPAC_HEALING;
    if (health > MEDPAC_CEILING) health = MEDPAC_CEILING;
    // The emptiness check above means this pop always has an item.
    inventory.pop();
    console.write("Health: ");
    console.write(health);
    console.endLine();
    return;
  }
  console.line("You cannot use that.");
}

void Room::shoot(Player& player, Console& console) {
  if (hasAlien && alienHealth > 0) {
    // The blow comes from the strength left after the shot, so a killing shot costs no health.
    alienHealth -= player.damage;
    player.health -= alienBlow(alienHealth);
    console.write("Health: ");
    console.write(player.health);
    console.write("\nEnemy: ");
    console.write(alienHealth);
    console.endLine();
  }
  // This follows the block above, so a killing shot prints the health line and this message in one
  // call.
  if (hasAlien && alienHealth <= 0) console.line("You have killed everything in the room.");
  if (!hasAlien) console.line("There is nothing to shoot here.");
}

void Room::move(Direction direction, Player& player, Console& console) const {
  const DirectionInfo& way = directionInfo(direction);
  const int32_t x = player.posX + way.dx;
  const int32_t y = player.posY + way.dy;
  // An exit that would lead off the map is no exit at all.
  if (!exitOf(*this, direction) || !onMap(x, y)) {
    return console.line("There is no exit that way.\n");
  }
  // Checked only once the exit is known to exist and lead onto the map; a living alien is checked
  // last.
  if (player.keyLevel < keyOf(*this, direction)) {
    return console.line("You need a higher level key.\n");
  }
  if (alienHealth > 0) return console.line("The alien cuts you off from the exit...\n");
  // A move changes only the position and prints nothing.
  player.posX = x;
  player.posY = y;
}

}  // namespace derelict

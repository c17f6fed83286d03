/*
 * Plays one search command on a compact State by rebuilding the room and player that State
 * describes, running the game's own playCommand, and reading the changed room and player back into
 * the next State. The constructor copies each room without its texts and records the starting
 * alien strengths, plus bit sets of the rooms holding rifles, medpacs, keys and live aliens. One
 * Player and one Console are reused for every command; the Console writes to a stream that has no
 * buffer.
 */
#include "check/transitions.h"

#include <algorithm>
#include <array>
#include <bit>

namespace derelict::solver {

namespace {

const std::string MEDPAC = "medpac";

}  // namespace

const Command& searchCommand(int command) {
  // Reads the command lines once, on the first call. A command below TAKE_KEY is a direction word;
  // the rest index ITEM_COMMAND_LINES from TAKE_KEY, so SHOOT takes its fifth line, "shoot".
  static const auto commands = [] {
    std::array<Command, COMMAND_COUNT> read;
    for (int c = 0; c < COMMAND_COUNT; ++c) {
      read[c] = readCommand(c < TAKE_KEY ? DIRECTIONS[c].word : ITEM_COMMAND_LINES[c - TAKE_KEY]);
    }
    return read;
  }();
  return commands[command];
}

Transitions::Transitions(const Story& story)
    : sink_(nullptr), console_(sink_, sink_), player_(console_) {
  for (int r = 0; r < ROOM_COUNT; ++r) {
    Room& room = rooms_[r];
    room = story.rooms[roomX(r)][roomY(r)];
    room.description.clear();
    room.lookText.clear();
    room.commText.clear();
    // Clamps to [0, ALIEN_CAP]: a strength of 2000 is stored as 1024, and a negative one as 0.
    strength_[r] = static_cast<int16_t>(std::clamp(room.alienHealth, 0, ALIEN_CAP));
    if (room.hasRifle) rifles_ |= bitOf(r);
    if (room.hasMedpac) medpacs_ |= bitOf(r);
    if (room.hasKey) keys_ |= bitOf(r);
    if (strength_[r] > 0) aliens_ |= bitOf(r);
  }
  start_.alien = strength_[START_ROOM];
  // Measures one shot at the strongest storable alien, fired by an unarmed player with ALIEN_CAP
  // health; the health lost becomes hardestBlow_.
  Room strongest;
  strongest.hasAlien = true;
  strongest.alienHealth = ALIEN_CAP;
  Player unarmed(console_);
  unarmed.health = ALIEN_CAP;
  unarmed.damage = 0;
  strongest.shoot(unarmed, console_);
  hardestBlow_ = ALIEN_CAP - unarmed.health;
}

bool Transitions::apply(const State& state, int command, State& next, Effects& effects) {
  const int here = state.room;
  const uint32_t bit = bitOf(here);
  Room room = rooms_[here];
  // Removes the items this State has already taken from the room, so the copy matches the State.
  room.hasKey = room.hasKey && (state.keysTaken & bit) == 0;
  room.hasMedpac = room.hasMedpac && (state.medpacsTaken & bit) == 0;
  room.hasRifle = room.hasRifle && (state.riflesTaken & bit) == 0;
  room.alienHealth = state.alien;
  const bool keyBefore = room.hasKey;
  const bool medpacBefore = room.hasMedpac;
  const bool rifleBefore = room.hasRifle;
  // One player for every command, its pack brought to the medpacs held: cheaper than a new one.
  Player& player = player_;
  player.health = state.health;
  player.keyLevel = state.keyLevel;
  player.damage = state.damage;
  player.posX = roomX(here);
  player.posY = roomY(here);
  while (player.inventory.size() > state.medpacsHeld) player.inventory.pop();
  while (player.inventory.size() < state.medpacsHeld) player.inventory.push(MEDPAC);
  if (playCommand(searchCommand(command), room, player, console_) != Outcome::GOES_ON) {
    return false;
  }
  const int32_t keyLevel = player.keyLevel;
  const int32_t posX = player.posX;
  const int32_t posY = player.posY;

  next = state;
  next.health = static_cast<int8_t>(player.health);
  next.keyLevel = static_cast<int8_t>(keyLevel);
  next.damage = static_cast<int8_t>(player.damage);
  next.medpacsHeld = static_cast<int8_t>(player.inventory.size());
  if (keyBefore && !room.hasKey) next.keysTaken |= bit;
  if (medpacBefore && !room.hasMedpac) next.medpacsTaken |= bit;
  if (rifleBefore && !room.hasRifle) next.riflesTaken |= bit;
  effects.tookRifle = rifleBefore && !room.hasRifle;
  effects.keyPassedRifle = state.keyLevel <= RIFLE_KEY_LEVEL && keyLevel > RIFLE_KEY_LEVEL &&
                           (rifles_ & ~next.riflesTaken) != 0;
  // This reset comes after keyPassedRifle has read riflesTaken; once the key level is past the
  // rifle's, the set is forgotten.
  if (keyLevel > RIFLE_KEY_LEVEL) next.riflesTaken = 0;

  const int32_t alien = std::max(room.alienHealth, 0);
  if (alien == 0 && strength_[here] > 0) next.deadAliens |= bit;
  const int there = roomIndex(posX, posY);
  if (there == here) {
    next.alien = static_cast<int16_t>(alien);
    return true;
  }
  // A wounded alien left behind cannot be stored, because a room's alien is read back only as full
  // strength or dead.
  if (alien != 0 && alien != strength_[here]) return false;
  next.room = static_cast<int8_t>(there);
  next.alien = (next.deadAliens & bitOf(there)) != 0 ? 0 : strength_[there];
  return true;
}

bool Transitions::dominates(const State& a, const State& b) const {
  if (a.health < b.health || a.alien > b.alien || a.damage < b.damage) return false;
  if ((a.deadAliens & b.deadAliens) != b.deadAliens) return false;
  // a must hold b's medpacs plus one for each medpac it took that b did not. If a took room 0's
  // medpac and holds none while b holds none, 0 < 0 + 1 fails.
  if (a.medpacsHeld < b.medpacsHeld + std::popcount(a.medpacsTaken & ~b.medpacsTaken)) {
    return false;
  }
  // While some room holds a rifle and b's key level is at most RIFLE_KEY_LEVEL, keys taken, rifles
  // taken and damage must match exactly. Otherwise a's taken keys must include b's.
  if (hasRifle() && b.keyLevel <= RIFLE_KEY_LEVEL) {
    return a.keysTaken == b.keysTaken && a.riflesTaken == b.riflesTaken && a.damage == b.damage;
  }
  return (a.keysTaken & b.keysTaken) == b.keysTaken;
}

}  // namespace derelict::solver

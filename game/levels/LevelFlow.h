#pragma once
// What the eight level scripts do the same way, written once: each level holds a LevelFlow and
// calls it from its own operations (the levels share no base class).
//
//   start       the countdown with the level's time, the language read (never stored)
//   dialogues   the asset of the language, its end action replaced, then played from the start
//   texts       banner and objective line in the level's language
//   checks      subscribed to the inventory's change notification at most once, unsubscribed
//               before the goal's effects
//   completion  once per level run: countdown stopped, the level's rewards, installed counts
//               saved, EXP added, the completion banner, then three seconds later the level's
//               object hidden and the level-complete screen shown

#include <cstdint>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
struct Script;

// A level's completion: what it hands out besides its EXP.
struct LevelRewards {
  int32_t currency = 0;
  int32_t water = 0;
  int32_t seeds = 0;
  bool clearTargets = false;   // the minimap's targets
  bool saveInstalled = false;  // the installed counts, levels 3 to 8
};

class LevelFlow {
 public:
  LevelFlow(int number, LevelRewards rewards) : number_(number), rewards_(rewards) {}

  // The start's shared steps: the countdown, then the language value for the rest of the level.
  void Begin(int32_t levelTime, int32_t& language);
  // Plays the conversation of the level's language with `then` as its end action.
  void Play(Script* english, Script* bangla, const engine::Action& then) const;
  void Banner(std::string_view english, std::string_view bangla) const;
  void Objective(std::string_view english, std::string_view bangla) const;
  std::string_view Pick(std::string_view english, std::string_view bangla) const;

  // A check runs after every inventory change while subscribed; subscribing it again while it
  // is subscribed changes nothing, so a repeated step cannot make one change count twice.
  void Subscribe(const engine::Action& check) const;
  void Unsubscribe(const engine::Action& check) const;

  // The completion up to its banner; true the first time, false (and nothing done) after. The
  // level then starts its NextLevel routine:
  //   void Level5::CompleteLevel() { if (flow_.Complete(_LevelEXP)) StartRoutine(NextLevel()); }
  bool Complete(int32_t exp);

  // The level's NextLevel routine: three seconds, then the object hidden and the screen shown.
  static engine::Routine NextLevel(engine::GameObject& levelObject);

  int32_t Language() const { return language_; }

 private:
  int number_;
  LevelRewards rewards_;
  int32_t language_ = 0;
  bool completed_ = false;
};

#pragma once
// Levels 5, 6 and 8 between their start dialogue and their completion: four of an item to buy in
// the shop, then four to install, the goal being five installed with the one of an earlier level.
//
//   asked    the buying objective and the help; the help's skip arms the level
//   armed    the first check subscribed; at an inventory change with four or more held, the spots
//            are shown and targeted and the second check takes its place
//   goal     at an inventory change with five or more installed: the objective line emptied, the
//            second check unsubscribed; the level then completes

#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/levels/Installable.h"

class LevelFlow;

class BuyAndInstall {
 public:
  struct Texts {
    std::string_view buyEnglish, buyBangla;
    std::string_view installEnglish, installBangla;
    std::string_view helpEnglish, helpBangla;
  };
  // The level's own operations that run these steps.
  struct Steps {
    engine::Action arm, bought, installed;
  };
  using Objects = std::vector<engine::Ref<engine::GameObject>>;

  // `spots` and `icons` are the level's arrays, paired by index.
  BuyAndInstall(const LevelFlow& flow, const Installable& item, const Texts& texts, const Objects& spots,
                const Objects& icons, Steps steps);

  // The start dialogue's end: the buying objective, the help, the arming step as its skip action.
  void Ask() const;
  // The skip action, once per level run: a later press (the slot keeps the action) would arm a
  // level that has moved on, and a first check passing again shows spots that have installed.
  void Arm();
  // The first check: with four or more held, the installing objective and the spots.
  void Bought() const;
  // The second check: true once five or more are installed.
  bool Installed() const;

 private:
  const LevelFlow& flow_;
  const Installable& item_;
  const Texts& texts_;
  const Objects& spots_;
  const Objects& icons_;
  Steps steps_;
  bool armed_ = false;
};

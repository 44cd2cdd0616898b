#pragma once
// Levels 4 and 7 once their conversations are over: one item given free, its spot marked on the
// minimap, the help shown; the help's skip shows the spot and subscribes the level's check, which
// is met once more are installed than when the gift was handed out.

#include <cstdint>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/levels/Installable.h"

class LevelFlow;

class FreeInstallation {
 public:
  struct Texts {
    std::string_view objectiveEnglish, objectiveBangla;
    std::string_view helpEnglish, helpBangla;
  };

  // `installedAtGift` is the level's field for the count taken at the gift; `arm` and `check`
  // are the level's skip action and check.
  FreeInstallation(const LevelFlow& flow, const Installable& item, const Texts& texts,
                   const engine::Ref<engine::GameObject>& spot, const engine::Ref<engine::GameObject>& icon,
                   int32_t& installedAtGift, engine::Action arm, engine::Action check);

  // The objective, the spot targeted, the item given, then the installed count taken and the help
  // shown with the skip action.
  void Give() const;
  // The skip action, once per level run: a later press (the slot keeps the action) would show
  // again a spot that has already installed.
  void Arm();
  // The check: true once the count is above the one taken at the gift, unsubscribed first.
  bool Installed() const;

 private:
  const LevelFlow& flow_;
  const Installable& item_;
  const Texts& texts_;
  const engine::Ref<engine::GameObject>& spot_;
  const engine::Ref<engine::GameObject>& icon_;
  int32_t& installedAtGift_;
  engine::Action arm_;
  engine::Action check_;
  bool armed_ = false;
};

/*
 * Declares a level component that pairs a LevelFlow, for the countdown, dialogue and rewards, with
 * a BuyAndInstall, for the purchase and installation steps. The scene-described fields supply
 * dialogues, time, EXP and positions to both.
 */
#pragma once
// Level 6: 6000 in currency at every start, then four rain-water collectors to buy in the shop
// and install.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"
#include "game/levels/BuyAndInstall.h"
#include "game/levels/LevelFlow.h"

struct Script;

class Level6 : public engine::Component {
  MV_COMPONENT(Level6)
 public:
  Level6();

  Script* _StartDialogue = nullptr;
  Script* _StartDialogueBANGLA = nullptr;
  int32_t _LevelTime = 0;
  int32_t _LevelEXP = 0;
  std::vector<engine::Ref<engine::GameObject>> _WaterCollectorPosTrigger;
  std::vector<engine::Ref<engine::GameObject>> _WaterCollectorPosTriggerIcons;
  static inline engine::Ref<Level6> Instance;
  // Overwritten by flow_.Begin at the start with the stored language preference, hence absent from
  // Describe.
  int32_t _language = 0;

  void StartLevel();
  void CheckSolarPanels();
  void Check1();
  void Check2();
  void CompleteLevel();
  engine::Routine NextLevel();

  static void Describe(engine::TypeBuilder<Level6>& t);

 protected:
  void OnCreate() override { Instance = this; }
  void Start() override;
  void Update() override;

 private:
  // Completion gives 60 water and 100 seeds. Currency is left at 0, which Complete skips, so this
  // level's 6000 comes from Start alone.
  LevelFlow flow_{6, {.water = 60, .seeds = 100, .clearTargets = true, .saveInstalled = true}};
  // Keep this below flow_ and the position lists: members are constructed in declaration order,
  // and its constructor is handed all of them.
  BuyAndInstall steps_;
};

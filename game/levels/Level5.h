/*
 * Holds the dialogue, the spots and the run state of the level, and lends the flow and both arrays
 * by reference to steps_, which decides when each step is done. The level must therefore not be
 * moved in memory after construction.
 */
#pragma once
// Level 5: buy four solar panels in the shop and install them.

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

class Level5 : public engine::Component {
  MV_COMPONENT(Level5)
 public:
  Level5();

  Script* _StartDialogue = nullptr;
  Script* _StartDialogueBANGLA = nullptr;
  int32_t _LevelEXP = 0;
  int32_t _LevelTime = 0;
  std::vector<engine::Ref<engine::GameObject>> _SolarPanelPosTrigger;
  // Element i marks element i of _SolarPanelPosTrigger; a spot without an icon is still shown but
  // not targeted.
  std::vector<engine::Ref<engine::GameObject>> _SolarPanelPosTriggerIcons;
  static inline engine::Ref<Level5> Instance;
  int32_t _language = 0;

  void StartLevel();
  void CheckSolarPanels();
  // Check1 and Check2 run as inventory-change checks, one after the other and not together.
  void Check1();
  void Check2();
  void CompleteLevel();
  engine::Routine NextLevel();

  static void Describe(engine::TypeBuilder<Level5>& t);

 protected:
  void OnCreate() override { Instance = this; }
  void Start() override;
  void Update() override;

 private:
  LevelFlow flow_{5, {.currency = 600, .water = 60, .seeds = 100, .clearTargets = true, .saveInstalled = true}};
  // Last on purpose: it is bound to flow_ and the arrays above, which have to be constructed
  // before it.
  BuyAndInstall steps_;
};

/*
 * Declares a level component built from a LevelFlow and a BuyAndInstall, with its dialogues, time,
 * EXP and turbine positions described for the scene.
 */
#pragma once
// Level 8: buy four wind turbines in the shop and install them.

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

class Level8 : public engine::Component {
  MV_COMPONENT(Level8)
 public:
  Level8();

  Script* _StartDialogue = nullptr;
  Script* _StartDialogueBANGLA = nullptr;
  int32_t _LevelEXP = 0;
  int32_t _LevelTime = 0;
  std::vector<engine::Ref<engine::GameObject>> _WindTurbinePosTrigger;
  std::vector<engine::Ref<engine::GameObject>> _WindTurbinePosTriggerIcons;
  // Refers to the component created last, as each OnCreate overwrites it.
  static inline engine::Ref<Level8> Instance;
  int32_t _language = 0;

  void StartLevel();
  void CheckWindTurbines();
  void Check1();
  void Check2();
  void CompleteLevel();
  engine::Routine NextLevel();

  static void Describe(engine::TypeBuilder<Level8>& t);

 protected:
  void OnCreate() override { Instance = this; }
  void Start() override;
  void Update() override;

 private:
  // Only the installed counts are saved at completion: currency, water and seeds keep their
  // default of 0, so the player gains nothing but the EXP.
  LevelFlow flow_{8, {.saveInstalled = true}};
  // Constructed after flow_ and the position lists, which its constructor receives. Moving it
  // above them would pass members not yet constructed.
  BuyAndInstall steps_;
};

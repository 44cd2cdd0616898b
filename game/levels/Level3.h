#pragma once
// Level 3: the six parts of a rain-water collector learned at a collector shown in parts, then a
// free collector handed out and installed at the install spot, which completes the level.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"
#include "game/levels/LevelFlow.h"

struct Script;

class Level3 : public engine::Component {
  MV_COMPONENT(Level3)
 public:
  Script* _StartDialogue = nullptr;
  Script* _StartDialogueBANGLA = nullptr;
  int32_t _LevelTime = 0;
  int32_t _LevelEXP = 0;
  engine::Ref<engine::GameObject> _DisassembledWaterCollector;
  engine::Ref<engine::GameObject> _DisassembledWaterCollectorIcon;
  engine::Ref<engine::GameObject> _WaterCollectorPosTrigger;  // carries the collector's installation spot
  engine::Ref<engine::GameObject> _WaterCollectorPosTriggerIcon;
  engine::Ref<engine::GameObject> _MainTrigger;
  int32_t _language = 0;
  int32_t _installedWaterCollector = 0;
  static inline engine::Ref<Level3> Instance;

  void StartLevel();
  void ReachedWaterCollector();
  void SkippedHelp();
  void LearnedAboutWaterCollector();
  engine::Routine ReceivedWaterCollector();
  void Check();
  void CompleteLevel();
  engine::Routine NextLevel();

  static void Describe(engine::TypeBuilder<Level3>& t);

 protected:
  void OnCreate() override { Instance = this; }
  void Start() override;
  void Update() override;

 private:
  LevelFlow flow_{3, {.water = 60, .seeds = 100, .saveInstalled = true}};
  // The collector is handed out once a run, however many lessons are asked for once all are learned.
  bool receiving_ = false;
};

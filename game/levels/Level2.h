#pragma once
// Level 2: by boat to the garden, the garden help, then flowers grown from seeds; a gain of 20
// flowers after the help's skip completes it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"
#include "game/levels/LevelFlow.h"

struct Script;

class Level2 : public engine::Component {
  MV_COMPONENT(Level2)
 public:
  Script* _StartDialogue = nullptr;
  Script* _StartDialogueBANGLA = nullptr;
  engine::Ref<engine::GameObject> _Boat;
  engine::Ref<engine::GameObject> _BoatIcon;
  int32_t _LevelTime = 0;
  int32_t _LevelCurrency = 0;
  int32_t _LevelEXP = 0;
  engine::Ref<engine::GameObject> _NextLevel;
  static inline engine::Ref<Level2> Instance;
  int32_t _language = 0;
  int32_t _currentFlowers = 0;

  void StartLevel();
  void SpawnToGarden();
  void TutorialComplete();
  void OnFlowersClaimed();
  void CompleteLevel();
  engine::Routine NextLevel();

  static void Describe(engine::TypeBuilder<Level2>& t);

 protected:
  void OnCreate() override { Instance = this; }
  void Start() override;
  void Update() override;

 private:
  LevelFlow flow_{2, {.water = 60, .seeds = 200}};
};

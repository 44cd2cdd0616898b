/*
 * Declares a level component whose progress lies in a counter and in the end actions of its
 * dialogues. The talk spot reaches it through Instance, reads the counter and binds one of the two
 * public talk methods. LevelFlow supplies the shared start and completion, NeighbourTalk the
 * switch of view, and FreeInstallation the closing task.
 */
#pragma once
// Level 7: talk with two neighbours in turn, think it over, then install the wind turbine given
// free.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"
#include "game/levels/FreeInstallation.h"
#include "game/levels/LevelFlow.h"
#include "game/levels/NeighbourTalk.h"

struct Script;

class Level7 : public engine::Component {
  MV_COMPONENT(Level7)
 public:
  Level7();

  Script* _StartDialogue = nullptr;
  Script* _StartDialogueBANGLA = nullptr;
  Script* _Neighbor1Dialogue = nullptr;
  Script* _Neighbor1DialogueBANGLA = nullptr;
  Script* _Neighbor2Dialogue = nullptr;
  Script* _Neighbor2DialogueBANGLA = nullptr;
  engine::Ref<engine::GameObject> _Neighbor1Player;
  engine::Ref<engine::GameObject> _Neighbor2Player;
  engine::Ref<engine::GameObject> _Player;
  engine::Ref<engine::GameObject> _MainCamera;
  engine::Ref<engine::GameObject> _Neighbor1Camera;
  engine::Ref<engine::GameObject> _Neighbor1;
  engine::Ref<engine::GameObject> _Neighbor1MapIcon;
  engine::Ref<engine::GameObject> _Neighbor2Camera;
  engine::Ref<engine::GameObject> _Neighbor2;
  engine::Ref<engine::GameObject> _Neighbor2MapIcon;
  int32_t _LevelTime = 0;
  int32_t _LevelEXP = 0;
  engine::Ref<engine::GameObject> _WindTurbinePosTrigger;
  engine::Ref<engine::GameObject> _WindTurbinePosTriggerIcon;
  // Set in OnCreate to the component created last. The talk spot tests it before use and offers no
  // level 7 conversation while it is empty.
  static inline engine::Ref<Level7> Instance;
  // Which neighbour the talk spots offer: 1, then 2 from the end of the first conversation on.
  int32_t TalktoNeighbor = 1;
  int32_t _language = 0;
  // Handed to gift_ in the constructor, so it must stay declared above it.
  int32_t _windTurbinesCount = 0;

  void TalkToNeighbor1();
  void TalkToNeighbor2();
  void FindNextNeighbor();
  void EndNeighborTalk();
  engine::Routine SelfTalk();
  void StartLevel();
  void CheckIfWindTurbineIsInstalled();
  void CompleteLevel();
  engine::Routine NextLevel();

  static void Describe(engine::TypeBuilder<Level7>& t);

 protected:
  void OnCreate() override { Instance = this; }
  void Start() override;
  void Update() override;

 private:
  void ArmWindTurbineSpot();
  // The result holds references to this level's fields, not copies, so it is valid only while the
  // level exists. It is built afresh for each Open or Close and not kept.
  NeighbourTalk Talk1() const { return {_Neighbor1Player, _Neighbor1Camera, _Neighbor1, _Player, _MainCamera}; }
  NeighbourTalk Talk2() const { return {_Neighbor2Player, _Neighbor2Camera, _Neighbor2, _Player, _MainCamera}; }

  // Completion adds 600 currency, 60 water and 100 seeds and saves the installed counts. With
  // clearTargets left false, Complete does not clear the minimap's targets.
  LevelFlow flow_{7, {.currency = 600, .water = 60, .seeds = 100, .saveInstalled = true}};
  FreeInstallation gift_;
};

/*
 * Keeps the level's scene references and run state in one object and lends them to two helpers:
 * gift_ holds references to them for as long as the level lives, while Talk() gathers some of them
 * for a single call. Because gift_ refers to fields of this same object, the level has to stay at
 * one address once it is built.
 */
#pragma once
// Level 4: find the neighbour and talk with them, then install the solar panel given free.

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

class Level4 : public engine::Component {
  MV_COMPONENT(Level4)
 public:
  Level4();

  engine::Ref<engine::GameObject> _LevelPlayer;
  engine::Ref<engine::GameObject> _Player;
  engine::Ref<engine::GameObject> _Neighbor;
  engine::Ref<engine::GameObject> _NeighborMapIcon;
  engine::Ref<engine::GameObject> _LevelCamera;
  engine::Ref<engine::GameObject> _MainCamera;
  Script* _NeighborDialogue = nullptr;
  Script* _NeighborDialogueBANGLA = nullptr;
  int32_t _LevelTime = 0;
  int32_t _LevelEXP = 0;
  engine::Ref<engine::GameObject> _SolarPanelPosTrigger;
  engine::Ref<engine::GameObject> _SolarPanelMapIcon;
  // Set in OnCreate, so it refers to the level created last.
  static inline engine::Ref<Level4> Instance;
  int32_t _language = 0;
  // Written by gift_ through its reference when the panel is given, then used as the count that an
  // installation has to exceed.
  int32_t _installedSolarPanels = 0;

  void TalkToNeighbor();
  void StartLevel();
  void CheckIfSolarPanelIsInstalled();
  void CompleteLevel();
  engine::Routine NextLevel();

  static void Describe(engine::TypeBuilder<Level4>& t);

 protected:
  void OnCreate() override { Instance = this; }
  void Start() override;
  void Update() override;

 private:
  void ArmSolarPanelSpot();
  // The values are matched by position, so their order must follow NeighbourTalk's: the level's
  // player and camera, the neighbour, then the usual player and camera.
  NeighbourTalk Talk() const { return {_LevelPlayer, _LevelCamera, _Neighbor, _Player, _MainCamera}; }

  LevelFlow flow_{4, {.currency = 600, .water = 60, .seeds = 100, .clearTargets = true, .saveInstalled = true}};
  // Declared after flow_ and the fields it refers to: members are constructed in declaration
  // order, so these already exist when gift_ is bound to them.
  FreeInstallation gift_;
};

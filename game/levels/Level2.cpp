/*
 * Moves on through actions that the player sets off: the start dialogue's end runs StartLevel,
 * which offers SpawnToGarden as the current action, and TutorialComplete comes later as the garden
 * help's skip. From then on the level is a flower count compared with a baseline at each inventory
 * change.
 */
#include "game/levels/Level2.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/GameManager.h"
#include "game/state/InventoryManager.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"
#include "game/gameplay/UIManager.h"

void Level2::Start() {
  flow_.Begin(_LevelTime, _language);
  flow_.Play(_StartDialogue, _StartDialogueBANGLA, MV_ACTION(this, Level2::StartLevel));
}

void Level2::Update() { TimerManager::Instance->UpdateTimer(); }

void Level2::StartLevel() {
  flow_.Banner("Level 2", "স্তর ২");
  flow_.Objective("Go to the boat", "নৌকায় যান");
  UIManager::Instance->SetCurrentAction(MV_ACTION(this, Level2::SpawnToGarden));
}

void Level2::SpawnToGarden() {
  GameManager::Instance->SpawnPlayerToGarden();
  flow_.Objective("Go in the garden", "বাগানে যান");
}

void Level2::TutorialComplete() {
  // Taken before the check is subscribed, so flowers already held do not count towards the goal.
  _currentFlowers = InventoryManager::Instance->Flowers();
  flow_.Subscribe(MV_ACTION(this, Level2::OnFlowersClaimed));
}

void Level2::OnFlowersClaimed() {
  // With 15 flowers at the skip, 34 is a gain of 19 and waits, while 35 completes. The gain is
  // net: flowers that leave the inventory meanwhile have to be made up.
  if (InventoryManager::Instance->Flowers() - _currentFlowers < 20) return;
  // Removed before completing, so an inventory change made during the completion does not run this
  // check again.
  flow_.Unsubscribe(MV_ACTION(this, Level2::OnFlowersClaimed));
  CompleteLevel();
}

void Level2::CompleteLevel() {
  if (flow_.Complete(_LevelEXP)) StartRoutine(NextLevel());
}

engine::Routine Level2::NextLevel() { return LevelFlow::NextLevel(GetGameObject()); }

void Level2::Describe(engine::TypeBuilder<Level2>& t) {
  MV_FIELDS(t, _StartDialogue, _StartDialogueBANGLA, _Boat, _BoatIcon, _LevelTime, _LevelCurrency, _LevelEXP,
            _NextLevel);
}

/*
 * Runs the level as a chain of conversations, each played with the next step as its end action:
 * LevelStart after the first, ShowBucketsPlaceLocation after the second, CompleteLevel after the
 * last. Between them the level waits for the player, first through a check run at inventory
 * changes, then for a call to PlaceBuckets from outside the class. The find check is subscribed in
 * LevelStart and stays until ShowBucketsPlaceLocation removes it.
 */
#include "game/levels/Level1.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/state/InventoryManager.h"
#include "game/hud/MiniMapManager.h"
#include "game/state/PrettyDebug.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"
#include "game/gameplay/UIManager.h"

void Level1::Start() {
  flow_.Begin(_LevelTime, _language);
  flow_.Play(_SelfDialogueStart, _SelfDialogueStartBANGLA, MV_ACTION(this, Level1::LevelStart));
}

void Level1::Update() { TimerManager::Instance->UpdateTimer(); }

void Level1::LevelStart() {
  flow_.Banner("Level 1", "স্তর ১");
  flow_.Objective("Find 9 buckets", "৯টি বালতি খুঁজুন");
  flow_.Subscribe(MV_ACTION(this, Level1::CheckBucketsStatus));
  MiniMapManager& minimap = *MiniMapManager::Instance;
  for (size_t i = 0; i < _Buckets.size(); ++i) {
    // A missing icon is the minimap's to report, each frame, like a missing target.
    engine::GameObject* icon = i < _BucketsIcons.size() ? _BucketsIcons[i].GetOrNull() : nullptr;
    // With nine buckets and seven icons, elements 7 and 8 are still passed on, with a null icon.
    minimap.SetTarget(_Buckets[i].GetOrNull(), icon);
  }
}

void Level1::CheckBucketsStatus() {
  // The threshold is the number of spawn positions: with nine of them, eight buckets return here
  // and nine go on. The cast keeps the comparison between signed numbers.
  if (InventoryManager::Instance->Buckets() < static_cast<int>(_BucketsSpawnPositions.size())) return;
  // Stays subscribed until this conversation ends: a change meanwhile plays it again from the start.
  flow_.Play(_SelfDialogueAterGettingBuckets, _SelfDialogueAterGettingBucketsBANGLA,
             MV_ACTION(this, Level1::ShowBucketsPlaceLocation));
}

void Level1::ShowBucketsPlaceLocation() {
  flow_.Objective("Place buckets", "বালতি রাখুন");
  _BucketsPlaceLocation->SetActive(true);
  MiniMapManager::Instance->SetTarget(_BucketsPlaceLocation.Get(), _BucketsPlaceLocationIcon.GetOrNull());
  // The find check ends before any bucket is set out, so the inventory changes made in
  // PlaceBuckets do not play the found conversation again.
  flow_.Unsubscribe(MV_ACTION(this, Level1::CheckBucketsStatus));
}

// The count is tested before anything is changed, so a call with too few buckets leaves the
// inventory, the spot and the map as they were, and the player can come back with more.
void Level1::PlaceBuckets() {
  InventoryManager& inventory = *InventoryManager::Instance;
  if (inventory.Buckets() < kBucketsToPlace) {
    engine::Console::Log("Not enough buckets");
    return;
  }
  // Each position gets one placed bucket and costs one held bucket: with nine positions, 11 held
  // leaves 2.
  for (const auto& position : _BucketsSpawnPositions) {
    engine::Instantiate(BucketSimplePrefab, position.Get());
    inventory.RemoveItem(ItemName::Bucket, 1);
  }
  _BucketsPlaceLocation->SetActive(false);
  MiniMapManager::Instance->StopTracking();
  PrettyDebug::Log("Place buckets", PrettyColor::Green, false, false);
  UIManager::Instance->DisableInteractionText();
  flow_.Play(_AfterPlacingBucketsDialogue, _AfterPlacingBucketsDialogueBANGLA, MV_ACTION(this, Level1::CompleteLevel));
  // Given as the closing conversation begins, not when it ends.
  inventory.ObtainItem(ItemName::Water, 60);
  inventory.ObtainItem(ItemName::Seed, 200);
}

void Level1::CompleteLevel() {
  // When Complete returns false no routine is started, so the level does not move on from here.
  if (flow_.Complete(_LevelEXP)) StartRoutine(NextLevel());
}

engine::Routine Level1::NextLevel() { return LevelFlow::NextLevel(GetGameObject()); }

// _language is left out of the list: it is not described with the scene's fields but handed to the
// flow in Start.
void Level1::Describe(engine::TypeBuilder<Level1>& t) {
  MV_FIELDS(t, _LevelTime, _LevelEXP, _LevelCurrency, _NextLevel, _BucketsPlaceLocation, _BucketsPlaceLocationIcon,
            _BucketsSpawnPositions, BucketPickupablePrefab, BucketSimplePrefab, _Buckets, _BucketsIcons,
            _SelfDialogueStart, _SelfDialogueAterGettingBuckets, _AfterPlacingBucketsDialogue,
            _SelfDialogueStartBANGLA, _SelfDialogueAterGettingBucketsBANGLA, _AfterPlacingBucketsDialogueBANGLA);
}

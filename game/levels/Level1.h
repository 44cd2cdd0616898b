#pragma once
// Level 1: nine buckets found about the village, then set out at the place zone to catch rain;
// the closing conversation's end completes it.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"
#include "game/levels/LevelFlow.h"

namespace engine {
struct Template;
}
struct Script;

class Level1 : public engine::Component {
  MV_COMPONENT(Level1)
 public:
  int32_t _LevelTime = 0;
  int32_t _LevelEXP = 0;
  int32_t _LevelCurrency = 0;
  engine::Ref<engine::GameObject> _NextLevel;
  engine::Ref<engine::GameObject> _BucketsPlaceLocation;
  engine::Ref<engine::GameObject> _BucketsPlaceLocationIcon;
  // One placed bucket each; their number is also how many buckets the place zone waits for.
  std::vector<engine::Ref<engine::GameObject>> _BucketsSpawnPositions;
  const engine::Template* BucketPickupablePrefab = nullptr;
  const engine::Template* BucketSimplePrefab = nullptr;
  std::vector<engine::Ref<engine::GameObject>> _Buckets;
  std::vector<engine::Ref<engine::GameObject>> _BucketsIcons;  // element i marks _Buckets element i
  Script* _SelfDialogueStart = nullptr;
  Script* _SelfDialogueAterGettingBuckets = nullptr;
  Script* _AfterPlacingBucketsDialogue = nullptr;
  Script* _SelfDialogueStartBANGLA = nullptr;
  Script* _SelfDialogueAterGettingBucketsBANGLA = nullptr;
  Script* _AfterPlacingBucketsDialogueBANGLA = nullptr;
  static inline engine::Ref<Level1> Instance;
  int32_t _language = 0;

  void LevelStart();
  void CheckBucketsStatus();
  // The end of the conversation held once enough buckets are found.
  void ShowBucketsPlaceLocation();
  void PlaceBuckets();
  void CompleteLevel();
  engine::Routine NextLevel();

  static void Describe(engine::TypeBuilder<Level1>& t);

 protected:
  void OnCreate() override { Instance = this; }
  void Start() override;
  void Update() override;

 private:
  // Placing takes a fixed nine, whatever the number of spawn positions.
  static constexpr int kBucketsToPlace = 9;

  LevelFlow flow_{1, {}};
};

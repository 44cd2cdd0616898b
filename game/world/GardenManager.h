#pragma once
// The garden across the river: flower patches where the player plants 20 seeds, waits while
// they grow (measured on the wall clock, so it goes on while the game is paused or away), and
// claims 20 flowers and 50 currency. Offers each patch's step through the interaction prompt.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/scene/Describe.h"

namespace engine {
struct Sprite;
struct Template;
}  // namespace engine

enum class PlantableType : int32_t { FlowerPatch = 0, Tree = 1 };

template <>
struct engine::EnumNames<PlantableType> {
  static constexpr std::array<std::string_view, 2> names{"FlowerPatch", "Tree"};
};

// One patch.
struct Plantable {
  enum class PlantableStatus : int32_t { Available = 0, OnWait = 1, Done = 2 };

  int32_t ID = 0;            // forms the patch's key, "Plantable" + ID
  int32_t TimeRequired = 0;  // the growth time is fixed; kept for the scene
  // Its first three children are the available, waiting and done icons.
  engine::Ref<engine::GameObject> StatusIcon;
  std::string PlantedTime;   // local date and time of planting, as PlantedTime.h writes it
  PlantableStatus Status = PlantableStatus::Available;

  template <class B>
  static void Describe(B& r) {
    MV_FIELDS(r, ID, TimeRequired, StatusIcon, PlantedTime, Status);
  }
};

template <>
struct engine::EnumNames<Plantable::PlantableStatus> {
  static constexpr std::array<std::string_view, 3> names{"Available", "OnWait", "Done"};
};

// Where one patch's flower models grow.
struct FlowerPatch {
  std::vector<engine::Ref<engine::Transform>> Positions;

  template <class B>
  static void Describe(B& r) {
    MV_FIELDS(r, Positions);
  }
};

class GardenManager : public engine::Component {
  MV_COMPONENT(GardenManager)
 public:
  // The same index, the patch number, addresses a patch in both.
  std::vector<FlowerPatch> _FlowerPositionPatches;
  std::vector<Plantable> _Plantables;
  const engine::Template* _FlowerPrefab = nullptr;
  const engine::Sprite* _AvailableSprite = nullptr;
  const engine::Sprite* _WaitSprite = nullptr;
  const engine::Sprite* _DoneSprite = nullptr;
  int32_t _currentPatchNumber = 0;
  bool _isPlantCoroutineRunning = false;
  static inline engine::Ref<GardenManager> Instance;

  void OnTrigger(int patchNumber);
  void PlantSeeds();
  void ClaimFlowers();
  void UpdateStatus();
  void GrowFlowers(int patchNumber);
  engine::Routine PlantGrowingCoroutine();

  static void Describe(engine::TypeBuilder<GardenManager>& t);

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  // Whether the patch number addresses a patch in both arrays; logs a console error if not.
  bool IsPatch(int patchNumber) const;
  // Seconds since the patch was planted; a planting time that cannot be read restarts its wait.
  double SecondsSincePlanted(Plantable& patch, int patchNumber);

  int32_t _language = 0;
};

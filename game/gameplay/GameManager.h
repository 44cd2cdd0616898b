#pragma once
// The controller of the gameplay scene: restores the stored progress (and resets it after the
// last level), shows what earlier levels installed, activates the current level's object two
// seconds after start, keeps currency, EXP and installed counts, installs collectors, panels and
// turbines, freezes and frees the player, sells shop items, takes the player across the river
// by boat, starts the intro on a first play, and reloads scenes behind a loading bar.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Describe.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine
class CharacterControllerCustom;
class ShopItem;

class GameManager : public engine::Component {
  MV_COMPONENT(GameManager)
 public:
  static inline engine::Ref<GameManager> Instance;

  std::vector<engine::Ref<engine::GameObject>> _Levels;
  engine::Ref<engine::GameObject> _PlayerFollowCamera;
  engine::Ref<CharacterControllerCustom> _PlayerController;
  engine::Ref<engine::GameObject> _Boat;
  engine::Ref<engine::GameObject> _BeginAdventureText;
  engine::Ref<engine::GameObject> _IntroCinematic;
  engine::Ref<engine::GameObject> _GardenPlayerSpawnPos;
  engine::Ref<engine::GameObject> _BoatSpawnPos;
  engine::Ref<engine::GameObject> _Leaderboard;
  engine::Ref<engine::GameObject> _LoadingScreen;
  engine::Ref<engine::Image> _LoadingBar;
  engine::Ref<engine::GameObject> _GoInBoatTimeline;
  std::vector<engine::Ref<engine::GameObject>> _SolarPanels;
  std::vector<engine::Ref<engine::GameObject>> _WindTurbines;
  std::vector<engine::Ref<engine::GameObject>> _WaterCollectors;
  engine::Ref<engine::Text> _ShopCurrencyText;
  engine::Ref<engine::Text> _GameplayCurrencyText;

  int32_t InstalledSolarPanels() const { return _InstalledSolarPanels; }
  int32_t InstalledWindTurbines() const { return _InstalledWindTurbines; }
  int32_t InstalledWaterCollectors() const { return _InstalledWaterCollectors; }
  int32_t TotalCurrency() const { return _TotalCurrency; }
  int32_t CurrentLevel() const { return _CurrentLevel; }
  // As many levels as the scene gives level objects.
  int32_t LevelCount() const { return static_cast<int32_t>(_Levels.size()); }
  int32_t TotalEXP() const { return _TotalEXP; }
  bool IsPlayerInGarden() const { return _IsPlayerInGarden; }

  void AddCurrency(int currency);
  void AddEXP(int exp);
  void BuyItem(ShopItem& item);
  void InstallWaterCollector(engine::Transform& installed);
  void InstallSolarPanel(engine::Transform& installed);
  void InstallWindTurbine(engine::Transform& installed);
  void SaveInstalledData();
  void DisablePlayerMovement();
  void EnablePlayerMovement();

  // The three scene loads; each ignores a call while a load one of them started is pending.
  void ReplayLevel();
  void NextLevel();
  void GoToHome();
  engine::Routine LoadlevelAsync(int level);

  void SpawnPlayerToGarden();
  void SpawnPlayerToVillage();
  engine::Routine MovePlayerToGarden();
  engine::Routine MovePlayerToVillage();
  void InitalDialogueEnded();
  void ReachedDestination();
  engine::Routine EnableLeaderboar();
  engine::Routine PlayIntroAnimation();

  static void Describe(engine::TypeBuilder<GameManager>& t);

 protected:
  void OnCreate() override;
  void Start() override;

 private:
  void EnableInstallables();
  engine::Routine ActivateLevel(int index);
  void ShowCurrency();
  void StartBoatTimeline();
  void HideBoatTimeline();
  void EndTrip();
  // The loading-bar load; a failed load hides the loading screen, then runs `undo`.
  engine::Routine LoadBehindBar(int buildIndex, std::function<void()> undo);

  int32_t _InstalledSolarPanels = 0;
  int32_t _InstalledWindTurbines = 0;
  int32_t _InstalledWaterCollectors = 0;
  int32_t _TotalCurrency = 0;
  int32_t _CurrentLevel = 1;
  int32_t _TotalEXP = 0;
  bool _IsPlayerInGarden = false;
  int32_t _language = 0;
  engine::Vec3 _prevPlayerPos{0.0f};
  engine::Vec3 _prevBoatPos{0.0f};
  float _progress = 0.0f;
  bool _loadPending = false;  // until the scene goes, or the load fails
};

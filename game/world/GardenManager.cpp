/*
 * Runs the garden patches through planting, waiting and harvest. OnTrigger remembers the patch the
 * player is at and offers the action that fits its status: PlantSeeds, ClaimFlowers or just a wait
 * notice. Planting stamps the time and makes sure PlantGrowingCoroutine is running; that routine
 * checks the waiting patches every few seconds, marks the grown ones Done and places their
 * flowers. Patch numbers are indexes shared by _Plantables and _FlowerPositionPatches, while a
 * patch's ID only forms its preference key.
 */
#include "game/world/GardenManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "game/gameplay/GameManager.h"
#include "game/state/InventoryManager.h"
#include "game/state/Language.h"
#include "game/world/PlantedTime.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"
#include "game/gameplay/UIManager.h"

namespace {

using engine::Console;
using Status = Plantable::PlantableStatus;

// One round takes 20 seeds and gives back 20 flowers and 50 currency.
constexpr int kSeedsPerPlanting = 20;
constexpr int kFlowersPerPatch = 20;
constexpr int kCurrencyPerPatch = 50;
constexpr double kGrowSeconds = 30.0;
constexpr float kCheckSeconds = 3.0f;

}  // namespace

void GardenManager::OnCreate() { Instance = this; }

void GardenManager::Start() {
  _language = GetIntOrStore(PlayerPrefsKeys::Language, 0);
  for (const Plantable& patch : _Plantables) {
    std::string key = PlantableKey(patch.ID);
    // Only absent keys are set to 0, so a status already stored survives.
    if (!engine::Prefs::HasKey(key)) engine::Prefs::SetInt(key, 0);
  }
  bool waiting = false;
  for (Plantable& patch : _Plantables) {
    patch.Status = static_cast<Status>(engine::Prefs::GetInt(PlantableKey(patch.ID)));
    // A single waiting patch is enough to need the routine, which goes through all patches itself.
    waiting = waiting || patch.Status == Status::OnWait;
  }
  if (waiting && !_isPlantCoroutineRunning) StartRoutine(PlantGrowingCoroutine());
  UpdateStatus();
}

// Both lists must contain the number, since planting uses one and flower placement the other. With
// 6 patches but 5 flower lists, number 5 is refused and logged.
bool GardenManager::IsPatch(int patchNumber) const {
  if (patchNumber >= 0 && static_cast<size_t>(patchNumber) < _Plantables.size() &&
      static_cast<size_t>(patchNumber) < _FlowerPositionPatches.size())
    return true;
  Console::Error("No garden patch " + std::to_string(patchNumber) + ": the garden has " +
                 std::to_string(_Plantables.size()) + " patches and " + std::to_string(_FlowerPositionPatches.size()) +
                 " flower patches");
  return false;
}

void GardenManager::UpdateStatus() {
  for (const Plantable& patch : _Plantables) {
    // A patch without an icon object is skipped.
    engine::GameObject* icons = patch.StatusIcon.GetOrNull();
    if (!icons) continue;
    // The child index stands for the numeric status, so the icons' order in the scene must follow
    // the enum: status 1 shows the second child and hides the other two.
    for (size_t i = 0; i < 3 && i < icons->ChildCount(); ++i)
      icons->Child(i)->SetActive(static_cast<int32_t>(patch.Status) == static_cast<int32_t>(i));
  }
}

void GardenManager::OnTrigger(int patchNumber) {
  if (!IsPatch(patchNumber)) return;
  // The offered actions take no argument, so PlantSeeds and ClaimFlowers learn their patch from
  // this field when they run later.
  _currentPatchNumber = patchNumber;
  UIManager& ui = *UIManager::Instance;
  switch (_Plantables[static_cast<size_t>(patchNumber)].Status) {
    case Status::OnWait:
      ui.UpdateInteractionText(ByLanguage(_language, "Wait", "অপেক্ষা করুন"));
      // A tap on "Wait" only hides it, whatever another spot left in the slot.
      ui.SetCurrentAction(nullptr);
      break;
    case Status::Done:
      ui.UpdateInteractionText(ByLanguage(_language, "Get flowers", "ফুল পান"));
      ui.SetCurrentAction(MV_ACTION(this, GardenManager::ClaimFlowers));
      break;
    // Covers a free patch and also any stored number that matches neither case above.
    default:
      ui.UpdateInteractionText(ByLanguage(_language, "Plant seeds", "বীজ রোপণ করুন"));
      ui.SetCurrentAction(MV_ACTION(this, GardenManager::PlantSeeds));
      break;
  }
}

void GardenManager::PlantSeeds() {
  InventoryManager& inventory = *InventoryManager::Instance;
  // Checked before anything changes, so a refused planting leaves the patch and the inventory as
  // they were. Exactly 20 seeds are enough.
  if (inventory._Seeds < kSeedsPerPlanting) {
    Console::Log("No seeds to plant");
    UIManager::Instance->ShowWarning("Not enough seeds");
    return;
  }
  if (!IsPatch(_currentPatchNumber)) return;
  Plantable& patch = _Plantables[static_cast<size_t>(_currentPatchNumber)];
  patch.Status = Status::OnWait;
  UpdateStatus();
  // Kept as text, which SecondsSincePlanted parses back at each check.
  patch.PlantedTime = FormatPlantedTime(GetGameObject().GetWorld().GetClock().Now());
  // One routine serves all patches, so a second planting joins the loop already running.
  if (!_isPlantCoroutineRunning) StartRoutine(PlantGrowingCoroutine());
  inventory.RemoveItem(ItemName::Seed, kSeedsPerPlanting);
}

// Returns the wall-clock seconds since planting. The patch is passed by reference because an
// unreadable time is replaced with the present one; this call then returns 0, and the next check,
// about 3 seconds later, measures from there.
double GardenManager::SecondsSincePlanted(Plantable& patch, int patchNumber) {
  engine::Clock::WallTime now = GetGameObject().GetWorld().GetClock().Now();
  if (auto planted = ParsePlantedTime(patch.PlantedTime))
    return std::chrono::duration<double>(now - *planted).count();
  Console::Warning("Garden patch " + std::to_string(patchNumber) + " (ID " + std::to_string(patch.ID) +
                   ") is waiting without a readable planting time (\"" + patch.PlantedTime +
                   "\"); its wait starts now");
  patch.PlantedTime = FormatPlantedTime(now);
  return 0.0;
}

engine::Routine GardenManager::PlantGrowingCoroutine() {
  // Both places that start the routine test this flag, which keeps a second loop from growing the
  // same flowers twice.
  _isPlantCoroutineRunning = true;
  bool end = true;
  for (;;) {
    for (size_t i = 0; i < _Plantables.size(); ++i) {
      Plantable& patch = _Plantables[i];
      if (patch.Status != Status::OnWait) continue;
      end = false;
      // The comparison is strict and made every 3 seconds, so flowers appear just after the 30
      // seconds are over or up to about 3 seconds later.
      if (SecondsSincePlanted(patch, static_cast<int>(i)) > kGrowSeconds) {
        // Once Done, the patch is skipped by the test above, so its flowers are placed a single
        // time.
        patch.Status = Status::Done;
        GrowFlowers(static_cast<int>(i));
        UpdateStatus();
      }
    }
    if (end) {
      _isPlantCoroutineRunning = false;
      co_return;
    }
    co_await engine::RealSeconds(kCheckSeconds);
  }
}

void GardenManager::GrowFlowers(int patchNumber) {
  if (!IsPatch(patchNumber)) return;
  // Each place that still exists gets one flower as its child, which is where ClaimFlowers looks
  // for it.
  for (const auto& position : _FlowerPositionPatches[static_cast<size_t>(patchNumber)].Positions)
    if (engine::Transform* place = position.GetOrNull()) engine::Instantiate(_FlowerPrefab, &place->GetGameObject());
}

void GardenManager::ClaimFlowers() {
  if (!IsPatch(_currentPatchNumber)) return;
  const auto patchIndex = static_cast<size_t>(_currentPatchNumber);
  // The status changes before the rewards are given, so inventory listeners called by ObtainItem
  // already find the patch free.
  _Plantables[patchIndex].Status = Status::Available;
  InventoryManager::Instance->ObtainItem(ItemName::Flower, kFlowersPerPatch);
  // A patch found grown at start has no models to take away.
  for (const auto& position : _FlowerPositionPatches[patchIndex].Positions)
    if (engine::Transform* place = position.GetOrNull(); place && place->ChildCount() > 0)
      GetGameObject().GetWorld().Destroy(&place->Child(0)->GetGameObject());
  UpdateStatus();
  GameManager::Instance->AddCurrency(kCurrencyPerPatch);
}

void GardenManager::Describe(engine::TypeBuilder<GardenManager>& t) {
  MV_FIELDS(t, _FlowerPositionPatches, _Plantables, _FlowerPrefab, _AvailableSprite, _WaitSprite, _DoneSprite);
}

/*
 * Keeps the gameplay scene's progress in member fields and mirrors it to the preference store,
 * which carries it across scene loads. OnCreate publishes the instance and handles the first-play
 * intro; Start then restores level, currency, EXP and installed counts. Currency and EXP are
 * stored as soon as they change, while installed counts stay in memory until SaveInstalledData
 * writes them. Level activation, boat trips and scene loads run as routines, and the three
 * scene-load methods share one pending flag.
 */
#include "game/gameplay/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/anim/TimelineDirector.h"
#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/ShopItem.h"
#include "game/gameplay/UIManager.h"
#include "game/menu/LoadingBarLoad.h"
#include "game/online/Leaderboard.h"
#include "game/player/CharacterControllerCustom.h"
#include "game/state/InventoryManager.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"
#include "game/state/PrettyDebug.h"
#include "game/state/StartingCurrency.h"

using engine::Console;
using engine::Prefs;
using Keys = PlayerPrefsKeys;

namespace {

constexpr float kLevelDelaySeconds = 2.0f;
constexpr float kTripSeconds = 3.0f;
// A scene build index, not a level number: levels are counted separately, from 1.
constexpr int kMenuScene = 1;

// Totals stay within what the store holds: a score fetched from the leaderboard may already
// stand at the top of the range.
int32_t Sum(int32_t total, int64_t change) {
  // The sum is made in 64 bits, so it cannot overflow before the clamp: 2147483647 + 50 gives
  // 2147483697, which is cut back to 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{total} + change, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The first `count` objects, or all of them when there are fewer.
void ShowFirst(const std::vector<engine::Ref<engine::GameObject>>& objects, int32_t count) {
  // The sign is tested before the cast because -1 as size_t would be huge and show every object.
  // With 3 objects, a count of 5 shows 3 and a count of -1 shows none.
  const size_t shown = count > 0 ? std::min(objects.size(), static_cast<size_t>(count)) : 0;
  for (size_t i = 0; i < shown; ++i) objects[i]->SetActive(true);
}

// count refers to the caller's member, and it goes up before the inventory call, so code run by
// RemoveItem already finds the new total. The store is not touched here.
void Install(int32_t& count, ItemName kind, engine::Transform& installed) {
  ++count;
  InventoryManager::Instance->RemoveItem(kind, 1);
  installed.GetGameObject().SetActive(true);
}

}  // namespace

void GameManager::OnCreate() {
  if (!Instance) Instance = this;
  // Only the presence of the key matters, not its value. The reset in Start deletes it with the
  // rest, so the next load of this scene shows the intro again.
  if (!Prefs::HasKey(Keys::IntroPlayed)) {
    _IntroCinematic->SetActive(true);
    Prefs::SetInt(Keys::IntroPlayed, 1);
  }
  StartRoutine(EnableLeaderboar());
}

void GameManager::Start() {
  EnableInstallables();
  _language = GetIntOrStore(Keys::Language, 0);
  if (Prefs::HasKey(Keys::Level)) {
    _CurrentLevel = Prefs::GetInt(Keys::Level);
    // With 5 level objects, a stored 5 still plays; NextLevel then stores 6, and the following
    // start lands in this branch.
    if (_CurrentLevel > LevelCount()) {
      // The last level is done: play starts again at level 1, keeping only EXP and the user name,
      // with the currency a new install starts with.
      _CurrentLevel = 1;
      // One batch: a game killed during the reset finds the finished play-through or the
      // fresh one, never a store without the EXP and the user name.
      Prefs::Batch reset;
      // Both values have to be copied out before DeleteAll, which removes them along with
      // everything else.
      const int32_t exp = Prefs::GetInt(Keys::EXP);
      const std::string userName = Prefs::GetString(Keys::UserName);
      Prefs::DeleteAll();
      Prefs::SetInt(Keys::EXP, exp);
      Prefs::SetString(Keys::UserName, userName);
      Prefs::SetInt(Keys::Level, 1);
      Prefs::SetInt(Keys::Currency, kStartingCurrency);
    } else if (_CurrentLevel < 1) {
      // Nothing the game writes (a store edited by hand, or a key of another type, which reads 0).
      Console::Warning("The stored level " + std::to_string(_CurrentLevel) + " is not a level: playing level 1");
      _CurrentLevel = 1;
      // The store is corrected as well as the field because NextLevel counts on from the stored
      // value: left at -3, it would go to -2 instead of 2.
      Prefs::SetInt(Keys::Level, 1);
    }
  } else {
    _CurrentLevel = 1;
    Prefs::SetInt(Keys::Level, 1);
  }
  // Levels count from 1 and _Levels from 0, so level 3 activates _Levels[2]. This comes after the
  // checks above, which may have changed _CurrentLevel.
  StartRoutine(ActivateLevel(_CurrentLevel - 1));
  // Read after the reset, so a restarted game picks up the currency and EXP just written.
  _TotalCurrency = GetIntOrStore(Keys::Currency, 0);
  _TotalEXP = GetIntOrStore(Keys::EXP, 0);
  _InstalledWaterCollectors = GetIntOrStore(Keys::WaterCollectorsInstalled, 0);
  _InstalledSolarPanels = GetIntOrStore(Keys::SolarPanelssInstalled, 0);
  _InstalledWindTurbines = GetIntOrStore(Keys::WindTurbinesInstalled, 0);
  ShowCurrency();
  _IsPlayerInGarden = false;
  StartRoutine(PlayIntroAnimation());
}

// Objects come back by their position in the list: a stored count of 2 solar panels shows entries
// 0 and 1, whichever two were installed.
void GameManager::EnableInstallables() {
  _InstalledSolarPanels = GetIntOrStore(Keys::SolarPanelssInstalled, 0);
  _InstalledWaterCollectors = GetIntOrStore(Keys::WaterCollectorsInstalled, 0);
  _InstalledWindTurbines = GetIntOrStore(Keys::WindTurbinesInstalled, 0);
  ShowFirst(_WindTurbines, _InstalledWindTurbines);
  ShowFirst(_SolarPanels, _InstalledSolarPanels);
  ShowFirst(_WaterCollectors, _InstalledWaterCollectors);
}

engine::Routine GameManager::ActivateLevel(int index) {
  co_await engine::Seconds(kLevelDelaySeconds);
  // Start keeps the level between 1 and LevelCount, except in a scene without level objects: level
  // 1 then arrives as index 0, fails this check and is logged as level 1.
  if (index < 0 || static_cast<size_t>(index) >= _Levels.size()) {
    Console::Error("There is no object for level " + std::to_string(index + 1) + " (the scene has " +
                   std::to_string(_Levels.size()) + ")");
    co_return;
  }
  _Levels[static_cast<size_t>(index)]->SetActive(true);
}

// The labels hold text, not the number, so Start, AddCurrency and BuyItem call this after setting
// _TotalCurrency.
void GameManager::ShowCurrency() {
  const std::string total = std::to_string(_TotalCurrency);
  _ShopCurrencyText->SetText(total);
  _GameplayCurrencyText->SetText(total);
}

// ---- currency, EXP, shop ------------------------------------------------------------------------

void GameManager::AddCurrency(int currency) {
  if (currency <= 0) Console::Error("Invalid currency number: " + std::to_string(currency));
  _TotalCurrency = Sum(_TotalCurrency, currency);
  Prefs::SetInt(Keys::Currency, _TotalCurrency);
  ShowCurrency();
}

void GameManager::AddEXP(int exp) {
  if (exp <= 0) {
    Console::Error("Invalid EXP amount: " + std::to_string(exp));
    return;
  }
  _TotalEXP = Sum(_TotalEXP, exp);
  // Stored before the upload is tried, so a return for want of a leaderboard loses no EXP. The
  // upload sends the running total, so a later one includes what this one missed.
  Prefs::SetInt(Keys::EXP, _TotalEXP);
  PrettyDebug::Log("Uploading EXP : " + std::to_string(_TotalEXP), PrettyColor::White, false, false);
  const std::string userName = Prefs::GetString(Keys::UserName);
  Console::Log("Username: " + engine::LogSafe(userName));
  Leaderboard* board = Leaderboard::Instance.GetOrNull();
  if (!board) {
    Console::Warning("The score was not uploaded: the leaderboard panel has not been loaded");
    return;
  }
  // The substitute name is used for the upload alone; the stored user name stays empty.
  board->UploadScore(userName.empty() ? "Player" : userName, _TotalEXP);
}

void GameManager::BuyItem(ShopItem& item) {
  // A price equal to the total is accepted: with 50 held, an item at 50 can be bought and leaves
  // 0.
  if (_TotalCurrency < item.Price()) {
    Console::Log("Not enough currency to buy this item: " + ItemNameText(item.ItemName_()));
    return;
  }
  // Obtained first, so the inventory's listeners see the new item while the price is still held;
  // the item and the price are kept together.
  Prefs::Batch purchase;
  InventoryManager::Instance->ObtainItem(item.ItemName_(), 1);
  // With 120 held and a price of 50, the change is -50 and 70 remains. The price is widened before
  // the minus because negating the lowest int32_t would overflow.
  _TotalCurrency = Sum(_TotalCurrency, -int64_t{item.Price()});
  Prefs::SetInt(Keys::Currency, _TotalCurrency);
  ShowCurrency();
}

// ---- installations ------------------------------------------------------------------------------

void GameManager::InstallWaterCollector(engine::Transform& installed) {
  Install(_InstalledWaterCollectors, ItemName::WaterCollector, installed);
}

void GameManager::InstallSolarPanel(engine::Transform& installed) {
  Install(_InstalledSolarPanels, ItemName::SolarPanel, installed);
}

void GameManager::InstallWindTurbine(engine::Transform& installed) {
  Install(_InstalledWindTurbines, ItemName::WindTurbine, installed);
}

// Until this runs, a scene reload brings back the counts that were last stored.
void GameManager::SaveInstalledData() {
  Prefs::SetInt(Keys::WaterCollectorsInstalled, _InstalledWaterCollectors);
  Prefs::SetInt(Keys::SolarPanelssInstalled, _InstalledSolarPanels);
  Prefs::SetInt(Keys::WindTurbinesInstalled, _InstalledWindTurbines);
}

// ---- freezing the player ------------------------------------------------------------------------

void GameManager::DisablePlayerMovement() {
  // The parameters are set to still, grounded values before the controller is switched off, so a
  // player frozen in mid-run or mid-jump does not keep the moving ones. Without an Animator the
  // freeze itself still takes place.
  if (auto* animator = _PlayerController->GetComponent<engine::Animator>()) {
    animator->SetFloat("Speed", 0.0f);
    animator->SetBool("Grounded", true);
    animator->SetBool("Jump", false);
    animator->SetFloat("MotionSpeed", 0.0f);
  }
  _PlayerFollowCamera->SetActive(false);
  _PlayerController->SetEnabled(false);
}

// Reverses the camera and controller switches only; the animator parameters are not put back.
void GameManager::EnablePlayerMovement() {
  _PlayerFollowCamera->SetActive(true);
  _PlayerController->SetEnabled(true);
}

// ---- scene loads --------------------------------------------------------------------------------

void GameManager::ReplayLevel() {
  // exchange sets the flag and returns its old value, so the first call sees false and goes on,
  // while a second sees true and leaves. LoadBehindBar's failure callback clears the flag.
  if (std::exchange(_loadPending, true)) return;
  _LoadingScreen->SetActive(true);
  StartRoutine(LoadlevelAsync(engine::SceneManager::Current().ActiveSceneBuildIndex()));
}

void GameManager::NextLevel() {
  // A second press would store the level after the next one.
  if (std::exchange(_loadPending, true)) return;
  _LoadingScreen->SetActive(true);
  // GetInt alone cannot show whether the key existed, so that is noted separately and the undo can
  // delete the key instead of writing a value. Both are captured by copy because the undo runs
  // after this method has returned.
  const bool stored = Prefs::HasKey(Keys::Level);
  const int32_t level = Prefs::GetInt(Keys::Level);
  // From level 3 this stores 4 and the same scene is loaded again, where Start reads the 4. A
  // failed load writes 3 back.
  Prefs::SetInt(Keys::Level, Sum(level, 1));
  // A load that failed puts the level back, so pressing Next again does not skip one.
  StartRoutine(LoadBehindBar(engine::SceneManager::Current().ActiveSceneBuildIndex(), [stored, level] {
    if (stored)
      Prefs::SetInt(Keys::Level, level);
    else
      Prefs::DeleteKey(Keys::Level);
  }));
}

void GameManager::GoToHome() {
  if (std::exchange(_loadPending, true)) return;
  _LoadingScreen->SetActive(true);
  StartRoutine(LoadlevelAsync(kMenuScene));
  Prefs::SetInt(Keys::SignedIn, 1);
}

// level is a scene build index here. Checking the pending flag and showing the loading screen are
// left to the caller, and the empty function means a failure has nothing to restore in the store.
engine::Routine GameManager::LoadlevelAsync(int level) { return LoadBehindBar(level, {}); }

engine::Routine GameManager::LoadBehindBar(int buildIndex, std::function<void()> undo) {
  // Hands back the loader's routine together with a callback for failure. undo is moved into that
  // callback so that it outlives this call.
  return LoadBehindLoadingBar(buildIndex, _progress, _LoadingBar, _language, [this, undo = std::move(undo)] {
    _LoadingScreen->SetActive(false);
    _loadPending = false;
    // LoadlevelAsync passes an empty function, and calling an empty std::function throws
    // std::bad_function_call.
    if (undo) undo();
  });
}

// ---- boat trips ---------------------------------------------------------------------------------

void GameManager::SpawnPlayerToGarden() {
  // The timeline and the move start together but end separately: the stop handler hides the
  // timeline object, and the routine frees the player after kTripSeconds.
  StartBoatTimeline();
  StartRoutine(MovePlayerToGarden());
}

void GameManager::SpawnPlayerToVillage() {
  StartBoatTimeline();
  StartRoutine(MovePlayerToVillage());
}

void GameManager::StartBoatTimeline() {
  if (auto* director = _GoInBoatTimeline->GetComponent<engine::TimelineDirector>()) {
    // One stop handler however many trips are made.
    const engine::Action hide = MV_ACTION(this, GameManager::HideBoatTimeline);
    director->Stopped().Remove(hide);
    director->Stopped().Add(hide);
  } else {
    Console::Error("The boat timeline object " + _GoInBoatTimeline->Name() + " has no TimelineDirector");
  }
  _GoInBoatTimeline->SetActive(true);
}

void GameManager::HideBoatTimeline() { _GoInBoatTimeline->SetActive(false); }

engine::Routine GameManager::MovePlayerToGarden() {
  // Set before the wait, so IsPlayerInGarden already reports the destination during the trip.
  _IsPlayerInGarden = true;
  _PlayerController->SetEnabled(false);
  engine::Transform& player = _PlayerController->GetTransform();
  engine::Transform& boat = _Boat->GetTransform();
  // Each old position is saved before its object moves, since MovePlayerToVillage sends player and
  // boat back to these two spots.
  _prevPlayerPos = player.Position();
  player.SetPosition(_GardenPlayerSpawnPos->GetTransform().Position());
  _prevBoatPos = boat.Position();
  boat.SetPosition(_BoatSpawnPos->GetTransform().Position());
  co_await engine::Seconds(kTripSeconds);
  EndTrip();
}

// Needs an earlier garden trip: until one has been made, both saved positions are still the zero
// vector.
engine::Routine GameManager::MovePlayerToVillage() {
  _IsPlayerInGarden = false;
  _PlayerController->SetEnabled(false);
  _PlayerController->GetTransform().SetPosition(_prevPlayerPos);
  _Boat->GetTransform().SetPosition(_prevBoatPos);
  co_await engine::Seconds(kTripSeconds);
  EndTrip();
}

void GameManager::EndTrip() {
  // Without a display the player still gets the controls back.
  if (UIManager* ui = UIManager::Instance.GetOrNull()) {
    // An empty action clears the slot, so a tap can no longer run what the prompt last offered.
    ui->SetCurrentAction(engine::Action());
    ui->DisableInteractionText();
  } else {
    Console::Error("The boat trip found no UIManager: the interaction prompt is left as it is");
  }
  _PlayerController->SetEnabled(true);
}

// ---- intro and leaderboard ----------------------------------------------------------------------

void GameManager::InitalDialogueEnded() {
  _BeginAdventureText->SetActive(false);
  _PlayerFollowCamera->SetActive(true);
  _PlayerController->SetEnabled(true);
}

void GameManager::ReachedDestination() {
  _IntroCinematic->SetActive(true);
  _IntroCinematic->SetActive(false);
}

// The panel is active until the next frame only. AddEXP needs Leaderboard::Instance, and its
// warning ties a missing one to this panel not having been loaded.
engine::Routine GameManager::EnableLeaderboar() {
  _Leaderboard->SetActive(true);
  co_await engine::NextFrame{};
  _Leaderboard->SetActive(false);
}

engine::Routine GameManager::PlayIntroAnimation() { co_return; }

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
  // Totals and installed counts are left out, as Start takes them from the store.
  MV_FIELDS(t, _Levels, _PlayerFollowCamera, _PlayerController, _Boat, _BeginAdventureText, _IntroCinematic,
            _GardenPlayerSpawnPos, _BoatSpawnPos, _Leaderboard, _LoadingScreen, _LoadingBar, _GoInBoatTimeline,
            _SolarPanels, _WindTurbines, _WaterCollectors, _ShopCurrencyText, _GameplayCurrencyText);
  MV_OPERATIONS(t, ReplayLevel, NextLevel, GoToHome, InitalDialogueEnded, ReachedDestination);
}

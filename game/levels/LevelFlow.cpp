#include "game/levels/LevelFlow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/hud/DialogueManager.h"
#include "game/gameplay/GameManager.h"
#include "game/state/InventoryManager.h"
#include "game/state/Language.h"
#include "game/hud/MiniMapManager.h"
#include "game/hud/ObjectiveManager.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/hud/Script.h"
#include "game/hud/TimerManager.h"
#include "game/gameplay/UIManager.h"

namespace {

// "স্তর ৩ সম্পূর্ণ": the level's number in Bengali digits.
std::string BengaliNumber(int n) {
  static constexpr const char* kDigits[] = {"০", "১", "২", "৩", "৪", "৫", "৬", "৭", "৮", "৯"};
  std::string out;
  for (char c : std::to_string(n)) out += kDigits[c - '0'];
  return out;
}

}  // namespace

void LevelFlow::Begin(int32_t levelTime, int32_t& language) {
  TimerManager::Instance->StartTimer(static_cast<float>(levelTime));
  language_ = engine::Prefs::GetInt(PlayerPrefsKeys::Language, 0);
  language = language_;
}

void LevelFlow::Play(Script* english, Script* bangla, const engine::Action& then) const {
  Script* dialogue = IsEnglish(language_) ? english : bangla;
  if (!dialogue) {
    engine::Console::Error("Level " + std::to_string(number_) + ": no dialogue to play");
    return;
  }
  dialogue->pAction = then;  // replaces what an earlier run stored, never adds to it
  DialogueManager::Instance->InitiateDialogue(dialogue, true);
}

std::string_view LevelFlow::Pick(std::string_view english, std::string_view bangla) const {
  return ByLanguage(language_, english, bangla);
}

void LevelFlow::Banner(std::string_view english, std::string_view bangla) const {
  UIManager::Instance->SetAdventureTextText(Pick(english, bangla));
}

void LevelFlow::Objective(std::string_view english, std::string_view bangla) const {
  ObjectiveManager::Instance->SetObjectiveText(Pick(english, bangla));
}

void LevelFlow::Subscribe(const engine::Action& check) const {
  InventoryManager& inventory = *InventoryManager::Instance;
  for (const engine::Action& subscribed : inventory._InjectedAction)
    if (subscribed == check) return;
  inventory.InjectOnInventoryChangeAction(check);
}

void LevelFlow::Unsubscribe(const engine::Action& check) const {
  InventoryManager::Instance->RemoveOnInventoryChangeAction(check);
}

bool LevelFlow::Complete(int32_t exp) {
  // A goal met twice in one run (a check subscribed twice, a dialogue's end and a late tap)
  // completes the level once.
  if (completed_) return false;
  completed_ = true;
  TimerManager::Instance->StopTimer();
  {
    // The rewards, the installed counts and the EXP are kept together or not at all.
    engine::Prefs::Batch kept;
    if (rewards_.currency > 0) GameManager::Instance->AddCurrency(rewards_.currency);
    if (rewards_.water > 0) InventoryManager::Instance->ObtainItem(ItemName::Water, rewards_.water);
    if (rewards_.seeds > 0) InventoryManager::Instance->ObtainItem(ItemName::Seed, rewards_.seeds);
    if (rewards_.clearTargets) MiniMapManager::Instance->ClearTargets();
    if (rewards_.saveInstalled) GameManager::Instance->SaveInstalledData();
    GameManager::Instance->AddEXP(exp);
  }
  const std::string n = std::to_string(number_);
  Banner("Level " + n + " complete", "স্তর " + BengaliNumber(number_) + " সম্পূর্ণ");
  return true;
}

engine::Routine LevelFlow::NextLevel(engine::GameObject& levelObject) {
  co_await engine::Seconds(3.0f);
  // Hiding the object ends this routine at its next wait; the screen is shown in the same step.
  levelObject.SetActive(false);
  UIManager::Instance->LevelComplete();
}

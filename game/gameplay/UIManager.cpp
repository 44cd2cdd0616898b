#include "game/gameplay/UIManager.h"

#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"
#include "game/state/Language.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"

namespace {

using engine::Console;

// The slots outlive every scene, so an action without an owner could run in any later scene:
// it is refused, and the slot is emptied as the caller meant to replace what it held.
void Store(engine::Action& slot, const engine::Action& action, std::string_view slotName) {
  if (action && !action.HasTarget()) {
    Console::Error("Refused an action without an owner for " + std::string(slotName));
    slot = {};
    return;
  }
  slot = action;
}

void Show(engine::Text& label, std::string_view text) {
  label.GetGameObject().SetActive(true);
  label.SetText(text);
}

void Hide(engine::Text& label) {
  label.GetGameObject().SetActive(false);
  label.SetText("");
}

}  // namespace

void UIManager::OnCreate() {
  if (!Instance) Instance = this;
  _audioSource = GetComponent<engine::AudioSource>();
}

void UIManager::Start() {
  _language = GetIntOrStore(PlayerPrefsKeys::Language, 0);
  _sound = GetIntOrStore(PlayerPrefsKeys::Sound, 1);
}

// ---- interaction prompt ------------------------------------------------------------------------

void UIManager::UpdateInteractionText(std::string_view text) { Show(*_InteactionText, text); }

void UIManager::SetCurrentAction(const engine::Action& action) { Store(_CurrentAction, action, "_CurrentAction"); }

void UIManager::DisableInteractionText() { Hide(*_InteactionText); }

void UIManager::InteractionTextClicked() {
  DisableInteractionText();
  // Out of the slot before it runs, so that it may offer the next step itself. An action whose
  // owner is gone does nothing.
  engine::Action action = std::exchange(_CurrentAction, {});
  action();
}

// ---- item prompt -------------------------------------------------------------------------------

void UIManager::EnableItemInteractionText(ItemName itemname, const engine::Action& action) {
  Store(_CurrentItemAction, action, "_CurrentItemAction");
  const std::string name = ItemNameText(itemname);
  Show(*_ItemInteactionText, IsEnglish(_language) ? "Obtain " + name : name + " নিন");
}

void UIManager::DisableItemInteractionText() { Hide(*_ItemInteactionText); }

void UIManager::ObtainItem() {
  if (!_CurrentItemAction.IsAlive()) {
    Console::Error("No action provided");
    return;
  }
  engine::Action action = _CurrentItemAction;  // a copy: the action may replace the slot's
  action();
  _CurrentItemAction = {};
  DisableItemInteractionText();
}

// ---- help panel --------------------------------------------------------------------------------

void UIManager::UpdateHelpText(std::string_view text) {
  _HelpContainer->SetActive(true);
  Show(*_HelpText, text);
}

void UIManager::DisableHelpText() {
  _HelpContainer->SetActive(false);
  _HelpText->GetGameObject().SetActive(false);
}

void UIManager::SetSkipAction(const engine::Action& action) { Store(_CurrentSkipAction, action, "_CurrentSkipAction"); }

void UIManager::SkipHelp() {
  if (!_CurrentSkipAction.IsAlive()) {
    Console::Error("Skip action is empty");
    return;
  }
  engine::Action action = _CurrentSkipAction;  // the slot keeps it: a second press runs it again
  action();
}

// ---- banner, black screen, screens -------------------------------------------------------------

void UIManager::SetAdventureTextText(std::string_view text) {
  Show(*_AdventureText, text);
  StartRoutine(DisableAdventureText());
}

// Each banner's own routine hides whatever banner shows when its time is up.
engine::Routine UIManager::DisableAdventureText() {
  co_await engine::Seconds(3.0f);
  _AdventureText->GetGameObject().SetActive(false);
}

void UIManager::UpdateBlackScreen(std::string_view text) {
  _BlackScreenText->SetText(text);
  _BlackScreen->SetActive(true);
}

void UIManager::DisableBlackScreen() {
  _BlackScreenText->SetText("");
  _BlackScreen->SetActive(false);
}

void UIManager::SetBlackScreenText(std::string_view text) { _BlackScreenText->SetText(text); }

void UIManager::LevelComplete() { _LevelCompleteScreen->SetActive(true); }

void UIManager::LevelFail() { _LevelFailScreen->SetActive(true); }

// ---- game UI, inventory, sound -----------------------------------------------------------------

void UIManager::DisableGameUI() {
  _GameUI->SetActive(false);
  _UIControls->SetActive(false);
}

void UIManager::EnableGameUI() {
  _GameUI->SetActive(true);
  _UIControls->SetActive(true);
}

void UIManager::OpenInventory() { _Inventory->SetActive(!_Inventory->ActiveSelf()); }

void UIManager::ButtonClick() {
  if (_sound != 1) return;
  if (!_audioSource) {
    Console::Error("ButtonClick: no AudioSource on '" + GetGameObject().Name() + "'");
    return;
  }
  _audioSource->PlayOneShot(_ButtonClick);
}

void UIManager::TestButton() { GameManager::Instance->AddEXP(50); }

void UIManager::ShowWarning(std::string_view) {}

void UIManager::Describe(engine::TypeBuilder<UIManager>& t) {
  MV_FIELDS(t, _Inventory, _GameUI, _UIControls, _BlackScreen, _LevelCompleteScreen, _LevelFailScreen, _InteactionText,
            _ItemInteactionText, _BlackScreenText, _AdventureText, _HelpContainer, _HelpText, _ButtonClick);
  MV_OPERATIONS(t, InteractionTextClicked, ObtainItem, DisableHelpText, SkipHelp, OpenInventory, ButtonClick,
                TestButton);
}

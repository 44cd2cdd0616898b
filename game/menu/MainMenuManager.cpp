/*
 * Fills the menu from the stored preferences at start, then keeps fields and store in step as the
 * player clicks. The language handlers change field, store and check boxes together, so the boxes
 * follow `_language`. Play has two separate operations, one for the click sound and one for the
 * load, whose routine borrows `_progress` and `_language` from this component.
 */
#include "game/menu/MainMenuManager.h"

#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/state/Language.h"
#include "game/menu/LoadingBarLoad.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"

using engine::Prefs;
using Keys = PlayerPrefsKeys;

namespace {
constexpr int kGameplayScene = 2;
}

void MainMenuManager::Start() {
  _SplashScreen->SetActive(true);
  _LoginScreen->SetActive(false);
  _sound = GetIntOrStore(Keys::Sound, 1);
  _CurrencyText->SetText(std::to_string(GetIntOrStore(Keys::Currency, 0)));
  _language = GetIntOrStore(Keys::Language, 0);
  ShowLanguage();
}

// Exactly one of the two boxes gets the check sprite, so both are set on each call.
void MainMenuManager::ShowLanguage() {
  const bool english = IsEnglish(_language);
  _EnglishCheckBox->SetSprite(english ? _Check : _UnCheck);
  _BanglaCheckBox->SetSprite(english ? _UnCheck : _Check);
}

void MainMenuManager::EnglishLanguageClicked() {
  // Clicking the language already in use writes nothing to the store.
  if (_language == 0) return;
  _language = 0;
  Prefs::SetInt(Keys::Language, 0);
  ShowLanguage();
}

void MainMenuManager::BanglaLanguageClicked() {
  if (_language == 1) return;
  _language = 1;
  Prefs::SetInt(Keys::Language, 1);
  ShowLanguage();
}

void MainMenuManager::SoundClick() {
  // Any value but 1 counts as off: 1 becomes 0, and 0 or any other number becomes 1. The field is
  // then read back, so it holds what the store holds.
  Prefs::SetInt(Keys::Sound, _sound == 1 ? 0 : 1);
  _sound = Prefs::GetInt(Keys::Sound);
}

// Plays the click only; with the sound off it returns before looking for the audio source, so no
// warning is logged.
void MainMenuManager::PlayButtonClick() {
  if (_sound != 1) return;
  if (auto* source = GetComponent<engine::AudioSource>())
    source->PlayOneShot(_ButtonClick);
  else
    engine::Console::Warning("MainMenuManager has no AudioSource on " + GetGameObject().Name() + ": no click sound");
}

void MainMenuManager::GuestMode() { Prefs::SetInt(Keys::Guest, 1); }

void MainMenuManager::GoToHome() {
  _LoginScreen->SetActive(false);
  _HomeScreen->SetActive(true);
}

void MainMenuManager::LoadGameplay() {
  // A second Play would start a second load sharing the one bar.
  if (std::exchange(_loadPending, true)) return;
  StartRoutine(LoadlevelAsync());
}

engine::Routine MainMenuManager::LoadlevelAsync() {
  // The loading panel is shown by the Play button's bindings; a failed load takes it away again.
  return LoadBehindLoadingBar(kGameplayScene, _progress, _LoadingBar, _language, [this] {
    // The panel reference may be empty, so it is tested first; the flag below must be cleared
    // either way, or Play would stay blocked.
    if (_LoadingScreen) _LoadingScreen->SetActive(false);
    _loadPending = false;
  });
}

void MainMenuManager::Describe(engine::TypeBuilder<MainMenuManager>& t) {
  MV_FIELDS(t, _ButtonClick, _SplashScreen, _LoginScreen, _Authentication, _RegisterScreen, _LoadingScreen,
            _HomeScreen, _CurrencyText, _EnglishCheckBox, _BanglaCheckBox, _Check, _UnCheck, _LoadingBar);
  MV_OPERATIONS(t, LoadGameplay, PlayButtonClick, EnglishLanguageClicked, BanglaLanguageClicked, SoundClick,
                GuestMode, GoToHome);
}

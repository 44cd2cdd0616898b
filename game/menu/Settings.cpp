/*
 * Keeps the chosen graphics level in the preference store, on the check boxes and in the engine's
 * quality setting, and opens the privacy page. Start and the player's clicks go through the same
 * `ChangeGraphicsSettings`, so a stored level is shown and applied just as a new one is.
 */
#include "game/menu/Settings.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Toast.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/state/Language.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/menu/PrivacyPolicyPage.h"

using engine::Prefs;

void Settings::Start() {
  // With no stored level, 0 (Low) is written and the boxes stay as the scene has them.
  if (Prefs::HasKey(PlayerPrefsKeys::Graphics))
    ChangeGraphicsSettings(Prefs::GetInt(PlayerPrefsKeys::Graphics));
  else
    Prefs::SetInt(PlayerPrefsKeys::Graphics, 0);
}

void Settings::ChangeGraphicsSettings(int i) {
  Prefs::SetInt(PlayerPrefsKeys::Graphics, i);
  // The order must match the level numbers, since the position in the array is the level.
  const std::array<engine::Image*, 3> boxes{_LowImage.Get(), _MediumImage.Get(), _HighImage.Get()};
  if (i >= 0 && i < static_cast<int>(boxes.size())) {
    // Each box is set, so the old check goes away: for i = 1, Medium gets the check and Low and
    // High lose it.
    for (int level = 0; level < static_cast<int>(boxes.size()); ++level)
      boxes[static_cast<size_t>(level)]->SetSprite(level == i ? _CheckSprite : _UnCheckSprite);
  } else {
    engine::Console::Error("Invalid input");
  }
  _qualityLevel = static_cast<QualityLevelTollamere>(i);
  engine::QualitySettings::SetQualityLevel(i);
}

void Settings::SoundSettings() {}

// With no browser to start (the console says why), the address is shown so the player can open it
// elsewhere.
void Settings::PrivacyPolicy() {
  const std::string url(PrivacyPolicyPage::Url());
  if (engine::Application::OpenURL(url)) return;
  std::string_view prompt =
      ByLanguage(Prefs::GetInt(PlayerPrefsKeys::Language, 0), "Open this page in a browser: ", "এই পাতাটি ব্রাউজারে খোলো: ");
  engine::Toast::Show(std::string(prompt) + url, engine::Toast::Length::Long);
}

void Settings::Describe(engine::TypeBuilder<Settings>& t) {
  MV_FIELDS(t, _CheckSprite, _UnCheckSprite, _LowImage, _MediumImage, _HighImage, _qualityLevel);
  MV_OPERATIONS(t, ChangeGraphicsSettings, SoundSettings, PrivacyPolicy);
}

#include "game/menu/LoadingBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/StartingCurrency.h"

namespace {
constexpr int kMenuScene = 1;
}  // namespace

void LoadingBar::Start() { engine::Prefs::SetInt(PlayerPrefsKeys::Currency, kStartingCurrency); }

void LoadingBar::Update() {
  const float dt = GetGameObject().GetWorld().GetClock().DeltaTime();
  // A wait of zero or less would never fill (or divide by zero): the bar is full at once.
  const float step = waitTime > 0.0f ? dt / waitTime : 1.0f;
  Bar_Img->SetFillAmount(Bar_Img->FillAmount() + step);  // kept within 0..1 by the image
  if (Bar_Img->FillAmount() == 1.0f && !OneTimeCheck) {
    engine::SceneManager::Current().LoadScene(kMenuScene);
    OneTimeCheck = true;
  }
}

void LoadingBar::Describe(engine::TypeBuilder<LoadingBar>& t) { MV_FIELDS(t, Bar_Img, waitTime, OneTimeCheck); }

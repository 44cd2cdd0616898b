#include "game/levels/GardenEnterTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/state/Language.h"
#include "game/levels/Level2.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/gameplay/UIManager.h"

void GardenEnterTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("Player")) return;
  _MapIcon->SetActive(false);
  // Read at each entry, and never stored.
  const int language = engine::Prefs::GetInt(PlayerPrefsKeys::Language, 0);
  (IsEnglish(language) ? _GardenHelp : _GardenHelpBANGLA)->SetActive(true);
  // Only a level 2 that runs now: a script of an earlier scene, or one whose level has ended, is
  // given nothing.
  Level2* level = Level2::Instance.GetOrNull();
  if (level && level->IsActiveAndEnabled())
    UIManager::Instance->SetSkipAction(MV_ACTION(level, Level2::TutorialComplete));
}

void GardenEnterTrigger::OnTriggerExit(engine::Collider& other) {
  if (other.GetGameObject().CompareTag("Player")) GetGameObject().SetActive(false);
}

void GardenEnterTrigger::Describe(engine::TypeBuilder<GardenEnterTrigger>& t) {
  MV_FIELDS(t, _MapIcon, _GardenHelp, _GardenHelpBANGLA);
}

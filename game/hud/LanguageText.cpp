#include "game/hud/LanguageText.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/state/Language.h"
#include "game/state/PlayerPrefsKeys.h"

void LanguageText::OnEnable() {
  if (!text_) text_ = GetComponent<engine::Text>();
  Show();
}

void LanguageText::Update() {
  // Reading the store only when something was written keeps the check to one comparison a frame.
  if (engine::Prefs::Revision() != shownRevision_) Show();
}

void LanguageText::Show() {
  shownRevision_ = engine::Prefs::Revision();
  if (!text_) return;
  text_->SetText(ByLanguage(engine::Prefs::GetInt(PlayerPrefsKeys::Language, 0), _English, _Bangla));
}

void LanguageText::Describe(engine::TypeBuilder<LanguageText>& t) { MV_FIELDS(t, _English, _Bangla); }

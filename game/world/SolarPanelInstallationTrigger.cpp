/*
 * Ties the shared installation spot flow to the solar panel. The constant supplies item, prompts
 * and GameManager method; the trigger events pass it on with this component's Install as the
 * action.
 */
#include "game/world/SolarPanelInstallationTrigger.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/GameManager.h"
#include "game/world/InstallationSpot.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"

namespace {
const InstallationKind kKind{ItemName::SolarPanel, "Install Solar Panel", "সোলার প্যানেল ইনস্টল করুন", &GameManager::InstallSolarPanel};
}

// The language is read once here, so a later change of the preference does not reach this spot's
// prompt.
void SolarPanelInstallationTrigger::Start() { _language = GetIntOrStore(PlayerPrefsKeys::Language, 0); }

void SolarPanelInstallationTrigger::OnTriggerEnter(engine::Collider& other) {
  installation_spot::Enter(other, kKind, _language, MV_ACTION(this, SolarPanelInstallationTrigger::Install));
}

void SolarPanelInstallationTrigger::OnTriggerExit(engine::Collider& other) {
  // Must name the same method as on entry, because Exit clears the slot only if the actions
  // compare equal.
  installation_spot::Exit(other, MV_ACTION(this, SolarPanelInstallationTrigger::Install));
}

void SolarPanelInstallationTrigger::Install() { installation_spot::Install(*this, kKind, _Transform); }

void SolarPanelInstallationTrigger::Describe(engine::TypeBuilder<SolarPanelInstallationTrigger>& t) { MV_FIELDS(t, _Transform); }

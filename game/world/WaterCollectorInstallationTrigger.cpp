/*
 * Ties the shared installation spot flow to the water collector. Enter, Exit and Install do the
 * work; this component adds the kind, its language and the model to reveal.
 */
#include "game/world/WaterCollectorInstallationTrigger.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/GameManager.h"
#include "game/world/InstallationSpot.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"

namespace {
const InstallationKind kKind{ItemName::WaterCollector, "Install Water Collector", "জল সংগ্রাহক ইনস্টল করুন", &GameManager::InstallWaterCollector};
}

// Read once at start, with 0 as the default, which selects the English prompt.
void WaterCollectorInstallationTrigger::Start() { _language = GetIntOrStore(PlayerPrefsKeys::Language, 0); }

void WaterCollectorInstallationTrigger::OnTriggerEnter(engine::Collider& other) {
  installation_spot::Enter(other, kKind, _language, MV_ACTION(this, WaterCollectorInstallationTrigger::Install));
}

// The action built here has to equal the one stored on entry; otherwise Exit would leave it in the
// slot after the player has gone.
void WaterCollectorInstallationTrigger::OnTriggerExit(engine::Collider& other) {
  installation_spot::Exit(other, MV_ACTION(this, WaterCollectorInstallationTrigger::Install));
}

void WaterCollectorInstallationTrigger::Install() { installation_spot::Install(*this, kKind, _Transform); }

void WaterCollectorInstallationTrigger::Describe(engine::TypeBuilder<WaterCollectorInstallationTrigger>& t) { MV_FIELDS(t, _Transform); }

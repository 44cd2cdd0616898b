/*
 * Ties the shared installation spot flow to the wind turbine. Entry stores this component's
 * Install in the UI, and taking the prompt runs it with the kind and the model below.
 */
#include "game/world/WindTurbineInstallTrigger.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/gameplay/GameManager.h"
#include "game/world/InstallationSpot.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/PrefsDefault.h"

namespace {
// The method pointer must belong to the same item as the first field: Install checks the count of
// one and then calls the other.
const InstallationKind kKind{ItemName::WindTurbine, "Install Wind Turbine", "'Wind Turbine' ইনস্টল করুন", &GameManager::InstallWindTurbine};
}

void WindTurbineInstallTrigger::Start() { _language = GetIntOrStore(PlayerPrefsKeys::Language, 0); }

void WindTurbineInstallTrigger::OnTriggerEnter(engine::Collider& other) {
  installation_spot::Enter(other, kKind, _language, MV_ACTION(this, WindTurbineInstallTrigger::Install));
}

// Exit compares actions, so this one must match the one given on entry.
void WindTurbineInstallTrigger::OnTriggerExit(engine::Collider& other) {
  installation_spot::Exit(other, MV_ACTION(this, WindTurbineInstallTrigger::Install));
}

void WindTurbineInstallTrigger::Install() { installation_spot::Install(*this, kKind, _Transform); }

void WindTurbineInstallTrigger::Describe(engine::TypeBuilder<WindTurbineInstallTrigger>& t) { MV_FIELDS(t, _Transform); }

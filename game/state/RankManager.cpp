/*
 * Converts experience to a rank and stores it as a float, replacing the previous one:
 * UpdateExp(2500) writes 2.5.
 */
#include "game/state/RankManager.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/state/PlayerPrefsKeys.h"

void RankManager::OnCreate() { Instance = this; }

void RankManager::UpdateExp(float newExp) { engine::Prefs::SetFloat(PlayerPrefsKeys::Rank, newExp / 1000); }

void RankManager::Describe(engine::TypeBuilder<RankManager>& t) { MV_OPERATIONS(t, UpdateExp); }

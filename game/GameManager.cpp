/*
 * Gives the manager's methods empty bodies, so callers build and run while currency, purchases,
 * levels and player movement stay untouched. The methods that return a Routine are coroutines that
 * end without doing any work.
 */
#include "game/GameManager.h"

#include "engine/scene/ComponentRegistry.h"

// Declared so the managers that call this one build; the behaviour lands next.

void GameManager::AddCurrency(int) {}
void GameManager::AddEXP(int) {}
void GameManager::BuyItem(ShopItem&) {}
void GameManager::InstallWaterCollector(engine::Transform&) {}
void GameManager::InstallSolarPanel(engine::Transform&) {}
void GameManager::InstallWindTurbine(engine::Transform&) {}
void GameManager::SaveInstalledData() {}
void GameManager::DisablePlayerMovement() {}
void GameManager::EnablePlayerMovement() {}
void GameManager::ReplayLevel() {}
void GameManager::NextLevel() {}
void GameManager::GoToHome() {}
// The co_return makes this a coroutine, which creates the Routine it returns; an empty body would
// flow off the end without a return value.
engine::Routine GameManager::LoadlevelAsync(int) { co_return; }
void GameManager::SpawnPlayerToGarden() {}
void GameManager::SpawnPlayerToVillage() {}
engine::Routine GameManager::MovePlayerToGarden() { co_return; }
engine::Routine GameManager::MovePlayerToVillage() { co_return; }
void GameManager::InitalDialogueEnded() {}
void GameManager::ReachedDestination() {}
engine::Routine GameManager::EnableLeaderboar() { co_return; }
engine::Routine GameManager::PlayIntroAnimation() { co_return; }
// No fields are described, so this type offers none to scene data.
void GameManager::Describe(engine::TypeBuilder<GameManager>&) {}
void GameManager::OnCreate() {}
void GameManager::Start() {}

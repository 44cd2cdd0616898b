/*
 * Swaps the sign-in panel for the home panel, and offers that swap to scenes as an operation.
 */
#include "engine/scene/ComponentRegistry.h"
#include "game/MainMenuManager.h"

void MainMenuManager::GoToHome() {
  _LoginScreen->SetActive(false);
  _HomeScreen->SetActive(true);
}

void MainMenuManager::Describe(engine::TypeBuilder<MainMenuManager>& t) {
  MV_FIELDS(t, _LoginScreen, _HomeScreen);
  MV_OPERATIONS(t, GoToHome);
}

#include "game/MainMenuManager.h"

void MainMenuManager::GoToHome() {
  _LoginScreen->SetActive(false);
  _HomeScreen->SetActive(true);
}

void MainMenuManager::Describe(engine::TypeBuilder<MainMenuManager>& t) {
  t.Field("_LoginScreen", &MainMenuManager::_LoginScreen)
      .Field("_HomeScreen", &MainMenuManager::_HomeScreen)
      .Operation("GoToHome", &MainMenuManager::GoToHome);
}

/*
 * Adds the menu's component types to the registry it is given, one call for each type. A new menu
 * component needs its header included here and its own `Register` line.
 */
#include "game/menu/MenuComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/menu/LoadingBar.h"
#include "game/menu/LoadingScreen.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/Settings.h"
#include "game/menu/SplashScreen.h"

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
  registry.Register<LoadingBar>();
  registry.Register<LoadingScreen>();
  registry.Register<MainMenuManager>();
  registry.Register<Settings>();
  registry.Register<SplashScreen>();
}

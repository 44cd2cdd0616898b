#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/AuthenticationManager.h"
#include "game/BoatTrigger.h"
#include "game/BucketsHandler.h"
#include "game/CharacterControllerCustom.h"
#include "game/DataSaver.h"
#include "game/DialogueManager.h"
#include "game/DirectionalHintHandler.h"
#include "game/GameManager.h"
#include "game/GardenEnterTrigger.h"
#include "game/GardenManager.h"
#include "game/GardenTrigger.h"
#include "game/InventoryManager.h"
#include "game/Inventoryitem.h"
#include "game/ItemHandler.h"
#include "game/LanguageText.h"
#include "game/Leaderboard.h"
#include "game/LeaderboardEntry.h"
#include "game/Level1.h"
#include "game/Level2.h"
#include "game/Level3.h"
#include "game/Level4.h"
#include "game/Level5.h"
#include "game/Level6.h"
#include "game/Level7.h"
#include "game/Level8.h"
#include "game/LoadingBar.h"
#include "game/LoadingScreen.h"
#include "game/MainMenuManager.h"
#include "game/MiniMapManager.h"
#include "game/ObjectiveManager.h"
#include "game/PlayerInputs.h"
#include "game/RankManager.h"
#include "game/Script.h"
#include "game/Settings.h"
#include "game/ShopItem.h"
#include "game/SolarPanelInstallationTrigger.h"
#include "game/SplashScreen.h"
#include "game/TalkToNeighbor.h"
#include "game/TalkToNeighbor1.h"
#include "game/TimelineSkipper.h"
#include "game/TimerManager.h"
#include "game/TurbineRotator.h"
#include "game/UIManager.h"
#include "game/WaterCollectorInstallationTrigger.h"
#include "game/WaterCollectorLearningMainTrigger.h"
#include "game/WaterCollectorLearningTrigger.h"
#include "game/WindTurbineInstallTrigger.h"
#include "game/objectives/CollectRainWaterObjective.h"
#include "game/objectives/ConvinceNeighborsForRainWater.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  registry.Register<InventoryManager>();
  registry.Register<Inventoryitem>();
  registry.Register<RankManager>();
  registry.Register<MainMenuManager>();
  registry.Register<AuthenticationManager>();
  registry.Register<Leaderboard>();
  registry.Register<LeaderboardEntry>();
  registry.Register<DataSaver>();
  registry.Register<PlayerInputs>();
  registry.Register<CharacterControllerCustom>();
  registry.Register<MiniMapManager>();
  registry.Register<DirectionalHintHandler>();
  registry.Register<GardenManager>();
  registry.Register<GardenTrigger>();
  registry.Register<SolarPanelInstallationTrigger>();
  registry.Register<WaterCollectorInstallationTrigger>();
  registry.Register<WindTurbineInstallTrigger>();
  registry.Register<TurbineRotator>();
  registry.Register<ItemHandler>();
  registry.Register<GameManager>();
  registry.Register<UIManager>();
  registry.Register<LanguageText>();
  registry.Register<Level1>();
  registry.Register<BucketsHandler>();
  registry.Register<Level2>();
  registry.Register<BoatTrigger>();
  registry.Register<GardenEnterTrigger>();
  registry.Register<Level3>();
  registry.Register<WaterCollectorLearningMainTrigger>();
  registry.Register<WaterCollectorLearningTrigger>();
  registry.Register<Level4>();
  registry.Register<Level5>();
  registry.Register<Level6>();
  registry.Register<Level7>();
  registry.Register<Level8>();
  registry.Register<TalkToNeighbor1>();
  registry.Register<TalkToNeighbor>();
  registry.Register<LoadingBar>();
  registry.Register<LoadingScreen>();
  registry.Register<SplashScreen>();
  registry.Register<Settings>();
  registry.Register<ShopItem>();
  registry.Register<TimelineSkipper>();
  registry.Register<TimerManager>();
  registry.Register<DialogueManager>();
  registry.Register<ObjectiveManager>();
  registry.Register<CollectRainWaterObjective>();
  registry.Register<ConvinceNeighborsForRainWater>();
}

void RegisterGameAssets(engine::AssetStore& assets) { RegisterDialogueLoader(assets); }

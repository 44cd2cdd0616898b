#pragma once
// A small gameplay scene around GameManager, for the tests of the game state manager: eight level
// objects, installed objects (2 turbines, 3 panels, 1 collector), the player rig, boat and spawn
// points, intro and boat timelines, the leaderboard and loading panels, the inventory and a shop
// entry with its buy button.

inline constexpr const char* kGameplayScene = R"({"objects": [
  {"id": "gm", "name": "GameManager", "components": [{"type": "GameManager", "fields": {
    "_Levels": ["#l1", "#l2", "#l3", "#l4", "#l5", "#l6", "#l7", "#l8"],
    "_PlayerFollowCamera": "#rig", "_PlayerController": "#player/CharacterControllerCustom", "_Boat": "#boat",
    "_BeginAdventureText": "#beginText", "_IntroCinematic": "#intro", "_GardenPlayerSpawnPos": "#gardenSpawn",
    "_BoatSpawnPos": "#boatSpawn", "_Leaderboard": "#board", "_LoadingScreen": "#loading", "_LoadingBar": "#bar/Image",
    "_GoInBoatTimeline": "#boatTimeline", "_SolarPanels": ["#p1", "#p2", "#p3"], "_WindTurbines": ["#t1", "#t2"],
    "_WaterCollectors": ["#c1"], "_ShopCurrencyText": "#shopCurrency/Text",
    "_GameplayCurrencyText": "#hudCurrency/Text"}}]},
  {"id": "l1", "name": "Level1", "active": false}, {"id": "l2", "name": "Level2", "active": false},
  {"id": "l3", "name": "Level3", "active": false}, {"id": "l4", "name": "Level4", "active": false},
  {"id": "l5", "name": "Level5", "active": false}, {"id": "l6", "name": "Level6", "active": false},
  {"id": "l7", "name": "Level7", "active": false}, {"id": "l8", "name": "Level8", "active": false},
  {"id": "t1", "name": "Turbine1", "active": false}, {"id": "t2", "name": "Turbine2", "active": false},
  {"id": "p1", "name": "Panel1", "active": false}, {"id": "p2", "name": "Panel2", "active": false},
  {"id": "p3", "name": "Panel3", "active": false}, {"id": "c1", "name": "Collector1", "active": false},
  {"id": "shopCurrency", "name": "ShopCurrency", "components": [{"type": "Text"}]},
  {"id": "hudCurrency", "name": "HudCurrency", "components": [{"type": "Text"}]},
  {"id": "inventory", "name": "InventoryManager", "components": [{"type": "InventoryManager", "fields": {
    "_BucketPrefab": "template:inventory-bucket", "_WaterPrefab": "template:inventory-water",
    "_SolarPanelPrefab": "template:inventory-solar-panel", "_WindTurbinePrefab": "template:inventory-wind-turbine",
    "_FlowerPrefab": "template:inventory-flower", "_SeedPrefab": "template:inventory-seed",
    "_WaterCollectorPrefab": "template:inventory-water-collector", "_Content": "#content"}}]},
  {"id": "content", "name": "Content"},
  {"id": "price", "name": "Price", "components": [{"type": "Text"}]},
  {"id": "shop", "name": "SolarPanelEntry", "components": [{"type": "ShopItem", "fields": {
    "_ItemName": "SolarPanel", "_Price": 1000, "_PriceText": "#price/Text"}}]},
  {"id": "buy", "name": "Buy", "components": [{"type": "Button", "fields": {
    "onClick": [{"target": "#shop/ShopItem", "call": "BuyItem"}]}}]},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"id": "rig", "name": "PlayerFollowCamera"},
  {"id": "ground", "name": "Ground", "transform": {"position": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [200, 1, 200]}}]},
  {"id": "joystick", "name": "Joystick", "components": [{"type": "ScreenJoystick"}]},
  {"id": "player", "name": "Player", "tag": "Player", "transform": {"position": [1, 0.02, -4]}, "components": [
    {"type": "CharacterMover", "fields": {"radius": 0.28, "height": 1.8, "center": [0, 0.93, 0]}},
    {"type": "Animator"}, {"type": "PlayerInput"}, {"type": "PlayerInputs"},
    {"type": "CharacterControllerCustom", "fields": {"CameraTarget": "#target", "joystick": "#joystick"}}]},
  {"id": "target", "name": "CameraTarget", "parent": "#player", "transform": {"position": [0, 1.4, 0]}},
  {"id": "boat", "name": "Boat", "transform": {"position": [3, 0.05, 21]}},
  {"id": "gardenSpawn", "name": "GardenSpawn", "transform": {"position": [-2, 0.02, 40]}},
  {"id": "boatSpawn", "name": "BoatSpawn", "transform": {"position": [-3, 0.05, 30]}},
  {"id": "boatTimeline", "name": "BoatTimeline", "active": false, "components": [{"type": "TimelineDirector",
    "fields": {"duration": 3}}]},
  {"id": "beginText", "name": "BeginText"},
  {"id": "intro", "name": "Intro", "active": false, "components": [{"type": "TimelineDirector", "fields": {
    "duration": 1.5, "signals": [{"time": 1.5, "call": [{"target": "#gm/GameManager", "call": "InitalDialogueEnded"},
                                                       {"target": "#gm/GameManager", "call": "ReachedDestination"}]}]}}]},
  {"id": "board", "name": "Board", "active": false, "components": [{"type": "Leaderboard"}]},
  {"id": "loading", "name": "Loading", "active": false},
  {"id": "bar", "name": "Bar", "parent": "#loading", "components": [{"type": "Image", "fields": {"fillAmount": 0}}]}
]})";

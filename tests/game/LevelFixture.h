#pragma once
// A level script on the game state manager's small gameplay scene with the display's managers and
// widgets (unlaid out): a test adds its level object and spots, hands the level its conversations,
// activates the level as the game state manager does, moves the player into and out of spots and
// takes prompts and buttons as a press does.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/state/InventoryManager.h"
#include "game/hud/Script.h"
#include "game/gameplay/UIManager.h"
#include "game/levels/WaterCollectorLearningTrigger.h"
#include "tests/game/GameplayScene.h"
#include "tests/support/HeadlessGame.h"

namespace mvtest {

inline constexpr const char* kLevelDisplay = R"(
  {"id": "ui", "name": "UIManager", "components": [{"type": "AudioSource"}, {"type": "UIManager", "fields": {
    "_Inventory": "#inventoryPanel", "_GameUI": "#gameUi", "_UIControls": "#controls", "_BlackScreen": "#black",
    "_LevelCompleteScreen": "#complete", "_LevelFailScreen": "#fail", "_InteactionText": "#prompt/Text",
    "_ItemInteactionText": "#itemPrompt/Text", "_BlackScreenText": "#blackText/Text", "_AdventureText": "#banner/Text",
    "_HelpContainer": "#help", "_HelpText": "#helpText/Text"}}]},
  {"id": "timer", "name": "TimerManager", "components": [{"type": "TimerManager", "fields": {
    "_TimerText": "#timerText/Text", "_TimerContainer": "#timerPanel"}}]},
  {"id": "dialogue", "name": "DialogueManager", "components": [{"type": "DialogueManager", "fields": {
    "_DialogueBox": "#box", "_Text": "#sentence/Text", "_Speaker": "#speaker/Text"}}]},
  {"id": "objectives", "name": "ObjectiveManager", "components": [{"type": "ObjectiveManager", "fields": {
    "_ObjectiveText": "#objective/Text"}}]},
  {"id": "minimap", "name": "MinimapCamera", "transform": {"position": [0, 60, 0], "rotation": [90, 0, 0]},
   "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 40}}, {"type": "MiniMapManager"}]},
  {"id": "gameUi", "name": "GameUI"},
  {"id": "objective", "name": "Objective", "parent": "#gameUi", "components": [{"type": "Text"}]},
  {"id": "timerPanel", "name": "TimerPanel", "parent": "#gameUi", "active": false},
  {"id": "timerText", "name": "TimerText", "parent": "#timerPanel", "components": [{"type": "Text"}]},
  {"id": "controls", "name": "UIControls"},
  {"id": "inventoryPanel", "name": "InventoryPanel", "active": false},
  {"id": "prompt", "name": "Prompt", "active": false, "components": [{"type": "Text"},
    {"type": "Button", "fields": {"onClick": [{"target": "#ui/UIManager", "call": "InteractionTextClicked"}]}}]},
  {"id": "itemPrompt", "name": "ItemPrompt", "active": false, "components": [{"type": "Text"},
    {"type": "Button", "fields": {"onClick": [{"target": "#ui/UIManager", "call": "ObtainItem"}]}}]},
  {"id": "banner", "name": "Banner", "active": false, "components": [{"type": "Text"}]},
  {"id": "help", "name": "Help", "active": false},
  {"id": "helpText", "name": "HelpText", "parent": "#help", "active": false, "components": [{"type": "Text"}]},
  {"id": "skip", "name": "Skip", "parent": "#help", "components": [
    {"type": "Button", "fields": {"onClick": [{"target": "#ui/UIManager", "call": "SkipHelp"}]}}]},
  {"id": "black", "name": "BlackScreen", "active": false},
  {"id": "blackText", "name": "BlackScreenText", "parent": "#black", "components": [{"type": "Text"}]},
  {"id": "box", "name": "DialogueBox", "active": false},
  {"id": "speaker", "name": "Speaker", "parent": "#box", "components": [{"type": "Text"}]},
  {"id": "sentence", "name": "Sentence", "parent": "#box", "components": [{"type": "Text"}]},
  {"id": "continue", "name": "Continue", "parent": "#box", "components": [
    {"type": "Button", "fields": {"onClick": [{"target": "#dialogue/DialogueManager", "call": "ContinueDialogue"}]}}]},
  {"id": "complete", "name": "LevelCompleteScreen", "active": false},
  {"id": "fail", "name": "LevelFailScreen", "active": false},)";

struct LevelTest : HeadlessGame {
  // A conversation of one sentence: it ends at the first press after its gate opens.
  static Script Talk(std::string sentence) { return Script{{{"Me", {std::move(sentence)}}}, {}}; }

  LevelTest() { StartAfresh(); }
  // The slots and the lessons learned outlive scenes, and so tests: each test starts afresh.
  static void StartAfresh() {
    UIManager::_CurrentAction = {};
    UIManager::_CurrentItemAction = {};
    UIManager::_CurrentSkipAction = {};
    ForgetLessons();
    engine::Prefs::SetInt("IntroPlayed", 1);
  }
  // As when the game starts anew.
  static void ForgetLessons() {
    using Lessons = WaterCollectorLearningTrigger;
    for (bool* learned : {&Lessons::_learnedAboutCatcher, &Lessons::_learnedAboutRawWaterDrums,
                          &Lessons::_learnedAboutPipes, &Lessons::_learnedAboutFilter,
                          &Lessons::_learnedAboutFilteredWaterContainer, &Lessons::_learnedAboutPlatform})
      *learned = false;
  }

  // Replaces the scene with the small gameplay scene, the display and `objects` (scene-format
  // objects, comma-separated), over what the store holds now, and runs their start.
  void Begin(std::string_view objects) {
    World().DestroyAll();
    // One document, so that the test's objects may refer to the small scene's (the boat).
    std::string scene = kGameplayScene;
    scene.resize(scene.rfind(']'));
    LoadObjects(scene + "," + kLevelDisplay + std::string(objects) + "]}");
    StepFrames(1);
  }
  // As the game state manager does: the level's object activated, its start in the next frame.
  void Activate(std::string_view level) {
    Find(level)->SetActive(true);
    StepFrames(1);
  }
  // Ends the one-sentence conversation shown now, as the player's press on its button does.
  void EndTalk() {
    StepSeconds(0.6);
    Press("Continue");
  }
  // The triggers answer in the frame that follows.
  void PlayerAt(engine::Vec3 position) {
    Find("Player")->GetTransform().SetPosition(position);
    StepFrames(1);
  }
  void TapPrompt() { Press("Prompt"); }

  InventoryManager& Inventory() { return *InventoryManager::Instance; }
  bool Active(std::string_view object) { return Find(object)->ActiveSelf(); }
  std::string Objective() { return TextOf("Objective"); }
  std::string PromptText() { return Active("Prompt") ? TextOf("Prompt") : "(hidden)"; }
  std::string Speaking() { return Active("DialogueBox") ? TextOf("Sentence") : "(none)"; }
};

}  // namespace mvtest

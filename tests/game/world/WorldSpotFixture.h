#pragma once
// The world's spots (garden patches, installation spots, pick-ups) on the game state manager's
// small gameplay scene, with the display's two prompts: a test adds its spots, moves the player
// into and out of them, and takes the prompts as a tap does.

#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/UIManager.h"
#include "tests/game/GameplayScene.h"
#include "tests/support/HeadlessGame.h"

namespace mvtest {

// Stands in for another spot or a level's check: counts its runs.
class OtherSpot : public engine::Component {
  MV_COMPONENT(OtherSpot)
 public:
  int runs = 0;
  void Act() { ++runs; }
};

struct WorldSpotTest : HeadlessGame {
  WorldSpotTest() {
    // The slots outlive scenes, and so tests: each test starts with them empty.
    UIManager::_CurrentAction = {};
    UIManager::_CurrentItemAction = {};
    UIManager::_CurrentSkipAction = {};
    engine::Prefs::SetInt("IntroPlayed", 1);
  }

  // Replaces the scene with the game state manager's, the prompts and `objects` (scene-format
  // objects, comma-separated), over what the store holds now, and runs their start.
  void Begin(std::string_view objects) {
    World().DestroyAll();
    LoadObjects(kGameplayScene);
    LoadObjects(std::string(R"({"objects": [
      {"id": "canvas", "name": "Canvas", "components": [{"type": "Canvas"}]},
      {"id": "prompt", "name": "Prompt", "parent": "#canvas", "active": false, "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 60], "anchoredPosition": [0, 100]}}, {"type": "Text"},
        {"type": "Button", "fields": {"keyTarget": true,
                                      "onClick": [{"target": "#ui/UIManager", "call": "InteractionTextClicked"}]}}]},
      {"id": "itemPrompt", "name": "ItemPrompt", "parent": "#canvas", "active": false, "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [300, 60]}}, {"type": "Text"},
        {"type": "Button", "fields": {"keyTarget": true, "onClick": [{"target": "#ui/UIManager", "call": "ObtainItem"}]}}]},
      {"id": "ui", "name": "UIManager", "components": [{"type": "UIManager", "fields": {
        "_InteactionText": "#prompt/Text", "_ItemInteactionText": "#itemPrompt/Text"}}]},)") +
                std::string(objects) + "]}");
    StepFrames(1);
  }
  // Puts the player at x on the line z = 0; the triggers answer in the frame that follows.
  void WalkTo(float x) {
    Find("Player")->GetTransform().SetPosition({x, 0, 0});
    StepFrames(1);
  }
  const std::string& PromptText() { return Get<engine::Text>("Prompt")->GetText(); }
  bool PromptShown() { return Find("Prompt")->ActiveSelf(); }
  const std::string& ItemPromptText() { return Get<engine::Text>("ItemPrompt")->GetText(); }
  bool ItemPromptShown() { return Find("ItemPrompt")->ActiveSelf(); }
  engine::VirtualClock& Clock() { return dynamic_cast<engine::VirtualClock&>(Runtime().GetClock()); }
};

}  // namespace mvtest

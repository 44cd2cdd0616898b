#pragma once
// The display's managers on a small scene of their own (tests/game/hud-content/scenes/0-hud.json),
// loaded through the scene manager, so that a test can reload it as a level change does; and a
// spot whose operations stand for what world spots and level scripts hand to the display.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/UIManager.h"
#include "tests/support/HeadlessGame.h"

namespace mvtest {

class Spot : public engine::Component {
  MV_COMPONENT(Spot)
 public:
  // What ran, by operation, across scenes.
  static inline std::vector<std::string> journal;
  // Also done by the next Take.
  std::function<void()> alsoOnTake;

  void Take() {
    journal.push_back("take");
    if (auto also = std::exchange(alsoOnTake, {})) also();
  }
  void Next() { journal.push_back("next"); }
};

struct HudTest : HeadlessGame {
  HudTest() : HeadlessGame(MV_TEST_DIR "/game/hud-content") {
    Runtime().Registry().Register<Spot>();
    Spot::journal.clear();
    // The slots outlive scenes, and so tests: each test starts with them empty.
    UIManager::_CurrentAction = {};
    UIManager::_CurrentItemAction = {};
    UIManager::_CurrentSkipAction = {};
  }
  void SetUp() override { LoadHud(); }

  // Loads (or reloads) the scene and runs its start pass.
  void LoadHud() {
    LoadScene(0);
    StepFrames(1);
  }
  UIManager& Ui() { return *UIManager::Instance; }
  Spot* TheSpot() { return Get<Spot>("Spot"); }
  engine::Action Take() { return MV_ACTION(TheSpot(), Spot::Take); }
  engine::Action Next() { return MV_ACTION(TheSpot(), Spot::Next); }

  // The object's own active flag (the small scene has no layout to be shown on).
  bool Active(std::string_view object) { return Find(object)->ActiveSelf(); }
};

}  // namespace mvtest

// A running countdown redraws its text every frame without allocating (this binary counts every
// operator new).

#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "game/hud/TimerManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameRuntime.h"

namespace {

// Calls UpdateTimer from its own per-frame Update, so RunFrames alone drives the countdown in this
// small scene.
class Ticker : public engine::Component {
  MV_COMPONENT(Ticker)
 protected:
  void Update() override { TimerManager::Instance->UpdateTimer(); }
};

TEST(CountdownAllocationTest, EveryFrameOfARunningCountdownAllocatesNothing) {
  mvtest::GameRuntime game("mv-countdown");
  engine::Runtime& runtime = game.runtime;
  game.Load(engine::Json::parse(R"({"objects": [
    {"id": "timer", "components": [{"type": "TimerManager", "fields": {"_TimerText": "#text/Text", "_TimerContainer": "#panel"}}]},
    {"id": "panel", "active": false}, {"id": "text", "parent": "#panel", "components": [{"type": "Text"}]}]})"), "countdown");
  runtime.GetWorld().CreateObject("Level")->AddComponent<Ticker>();
  TimerManager::Instance->StartTimer(6000);
  // These frames run before the allocation count is read, so whatever the scene's start and the
  // first redraws allocate stays outside the measured stretch.
  runtime.RunFrames(120);

  auto* text = runtime.GetWorld().Find("text")->GetComponent<engine::Text>();
  const uint64_t revision = text->Revision();
  const long before = mvtest::AllocationCount();
  runtime.RunFrames(1200);
  EXPECT_EQ(mvtest::AllocationCount() - before, 0);
  EXPECT_GT(text->Revision(), revision + 15) << "the display changed every second";
  // 120 + 1200 frames at 60 a second are 22 s: 6000 - 22 = 5978 s, which is 99 minutes and 38
  // seconds.
  EXPECT_EQ(text->GetText(), "99:38");
}

}  // namespace

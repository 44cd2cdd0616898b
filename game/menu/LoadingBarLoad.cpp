/*
 * Runs one asynchronous scene load as a routine that suspends once per frame and writes into the
 * caller's own `progress`, so the component sees the value move between frames. A failure ends
 * either loop early, and both lead to the single failure branch.
 */
#include "game/menu/LoadingBarLoad.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Toast.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Widgets.h"
#include "game/state/Language.h"

namespace {
// The single-precision threshold of both phases.
constexpr float kHeld = 0.9f;
}  // namespace

engine::Routine LoadBehindLoadingBar(int buildIndex, float& progress, engine::Ref<engine::Image> bar, int language,
                                     std::function<void()> onFailed) {
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::Current().LoadSceneAsync(buildIndex);
  load->allowSceneActivation = false;
  const engine::Clock& clock = engine::World::Current().GetClock();
  // Counting starts from whatever `progress` holds, which both endings leave at 0. With 0.25 s
  // frames the bar shows 0.25, 0.5, 0.75 and 1.0, then the loop stops.
  while (progress <= kHeld && !load->failed) {
    progress += clock.DeltaTime();
    bar->SetFillAmount(progress);
    co_await engine::NextFrame{};
  }
  while (load->progress < kHeld && !load->failed) co_await engine::NextFrame{};
  if (load->failed) {
    engine::Console::Error("Scene " + std::to_string(buildIndex) + " could not be loaded; the current scene goes on");
    engine::Toast::Show(ByLanguage(language, "Loading failed. Please try again.", "লোড করা যায়নি। আবার চেষ্টা করুন।"),
                        engine::Toast::Length::Long);
    progress = 0.0f;
    bar->SetFillAmount(0.0f);
    if (onFailed) onFailed();
    co_return;
  }
  progress = 1.0f;
  bar->SetFillAmount(1.0f);
  // The full bar needs a frame on screen before activation lets the new scene take over.
  co_await engine::NextFrame{};
  load->allowSceneActivation = true;
  progress = 0.0f;
}

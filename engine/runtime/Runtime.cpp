/*
 * Builds the engine's parts in order of dependence and takes them down again. The clock comes
 * first, then the world that runs on it, then input, physics and scenes, which hold on to the
 * world. Frames are advanced through World::Frame.
 */
#include "engine/runtime/Runtime.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/platform/Toast.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CameraView.h"

namespace engine {

Runtime::Runtime(const RuntimeOptions& options) : options_(options) {
  if (options.realTime) {
    clock_ = std::make_unique<RealClock>();
  } else {
    auto v = std::make_unique<VirtualClock>(options.frameSeconds);
    // A second, non-owning pointer that gives RunSeconds the frame time; it stays null with a real
    // clock.
    virtualClock_ = v.get();
    clock_ = std::move(v);
  }
  world_ = std::make_unique<World>(*clock_);
  input_ = std::make_unique<engine::Input>(*world_);
  // The window's size is one of the frame's inputs: cameras shown in widgets follow their shape.
  world_->AddPhaseHook(FramePhase::Input, [world = world_.get()] {
    CameraView::FitCameras(*world, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
  });
  physics_ = std::make_unique<PhysicsWorld>(*world_);
  assets_ = std::make_unique<AssetStore>(options.contentDir);
  // The registry is global, so these registrations are shared by all Runtimes in the process.
  RegisterEngineComponents(Registry());
  RegisterEngineAssets(*assets_, Registry());
  prefs_ = std::make_unique<PreferenceStore>(options.dataDir);
  PreferenceStore::SetCurrent(prefs_.get());
  scenes_ = std::make_unique<SceneManager>(*world_, *assets_, Registry(), options.contentDir / "scenes");
  Toast::Clear();
}

ComponentRegistry& Runtime::Registry() { return ComponentRegistry::Global(); }

Runtime::~Runtime() {
  // Objects go first: their last moments may still read preferences or scenes.
  world_->DestroyAll();
  // Parts built on the world are released before it. The clock and assets go after this body, as
  // members.
  scenes_.reset();
  physics_.reset();
  input_.reset();
  // Cleared only if it is still ours, so another Runtime's store stays current.
  if (PreferenceStore::Current() == prefs_.get()) PreferenceStore::SetCurrent(nullptr);
  prefs_.reset();
  world_.reset();
}

void Runtime::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) world_->Frame();
}

void Runtime::RunSeconds(double seconds) {
  float frame = virtualClock_ ? virtualClock_->FrameSeconds() : 1.0f / 60.0f;
  // The small subtraction absorbs rounding: a quotient of 30.0000005 gives 30 frames, not 31,
  // while 30.2 gives 31. With a real clock, 1/60 s per frame is assumed.
  RunFrames(static_cast<int>(std::ceil(seconds / frame - 1e-6)));
}

}  // namespace engine

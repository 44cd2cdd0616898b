#pragma once
// One running game: clock, world, assets, preference store and scenes, wired together. The app
// and the tests each make one; the game's own registrations are the caller's.

#include <filesystem>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Asset.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class ComponentRegistry;

struct RuntimeOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  bool realTime = false;                // false: a virtual clock with a fixed frame time
  float frameSeconds = 1.0f / 60.0f;    // the virtual clock's frame
};

class Runtime {
 public:
  explicit Runtime(const RuntimeOptions& options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Clock& GetClock() { return *clock_; }
  World& GetWorld() { return *world_; }
  PhysicsWorld& Physics() { return *physics_; }
  engine::Input& Input() { return *input_; }
  AssetStore& Assets() { return *assets_; }
  ComponentRegistry& Registry();
  PreferenceStore& Prefs() { return *prefs_; }
  SceneManager& Scenes() { return *scenes_; }
  const RuntimeOptions& Options() const { return options_; }

  void Frame() { world_->Frame(); }
  void RunFrames(int frames);
  // Whole frames of the current frame time that cover the given seconds.
  void RunSeconds(double seconds);

 private:
  RuntimeOptions options_;
  std::unique_ptr<Clock> clock_;
  VirtualClock* virtualClock_ = nullptr;
  std::unique_ptr<World> world_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<engine::Input> input_;
  std::unique_ptr<AssetStore> assets_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<SceneManager> scenes_;
};

}  // namespace engine

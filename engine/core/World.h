#pragma once
// World: the live scene objects, their moments and the frame loop.
//
// Frame order: 1 scene switch; 2 start pass; 3 input; 4 trigger overlaps; 5 each-frame pass;
// 6 resume routines whose wait is over, then main-thread continuations; 7 late pass, then what
// follows it (camera rigs); 8 render; 9 free what was destroyed this frame. Every pass runs in scene order: the order objects were
// committed (a scene file's order), then creation order for objects made at run time.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/UpdateList.h"

namespace engine {

// Objects built by a loader that take no part in the scene until committed, so a failed load
// leaves nothing behind. Discarded (no moments run) when it goes out of scope uncommitted.
class Staging {
 public:
  Staging() = default;
  ~Staging();
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

 private:
  friend class World;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

enum class FramePhase { SceneSwitch, Input, Triggers, AfterRoutines, AfterLate, Render, Count };

// Told about objects leaving the scene; trigger volumes end their overlaps silently.
class WorldObserver {
 public:
  virtual ~WorldObserver() = default;
  virtual void OnDeactivated(GameObject& object) = 0;
  virtual void OnDestroyed(GameObject& object) = 0;
};

class World {
 public:
  explicit World(Clock& clock);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that components of this process live in.
  static World& Current();
  static World* CurrentOrNull();

  Clock& GetClock() { return clock_; }
  const Clock& GetClock() const { return clock_; }
  // Frames begun so far; the first frame is 1.
  uint64_t FrameNumber() const { return frame_; }

  // A live object, active, at the end of the scene order. Its components' creation runs as
  // they are added.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  GameObject* CreateStaged(Staging& staging, std::string name);
  // Joins the staged objects to the scene in creation order and runs their creation moments.
  void Commit(Staging& staging);

  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Destroys and frees every object now (scene unload).
  void DestroyAll();

  void Frame();
  void SetFocus(bool focused);

  using PhaseHook = std::function<void()>;
  int AddPhaseHook(FramePhase phase, PhaseHook hook);
  void RemovePhaseHook(int id);
  void AddObserver(WorldObserver* observer);
  void RemoveObserver(WorldObserver* observer);

  // Objects in scene order, destroyed ones included until the end of their frame.
  size_t ObjectCount() const { return objects_.size(); }
  GameObject* ObjectAt(size_t i) const { return objects_[i].get(); }
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;  // active objects only
  size_t LiveRoutineCount() const { return routines_.LiveCount(); }

 private:
  friend class GameObject;
  friend class Component;

  void SetActive(GameObject* object, bool active);
  void SetEnabled(Component* component, bool enabled);
  void OnComponentAdded(GameObject* object, Component* component);
  void OnParentChanged(GameObject* object);
  void StartRoutine(Component* owner, Routine routine);

  void ApplyActiveChange(GameObject* root);
  void RefreshActive(GameObject* root, bool parentActive, std::vector<GameObject*>& changed);
  void DeliverActivation(GameObject* object);
  void DeliverActivation(Component* component);
  void DeliverDeactivation(GameObject* object);
  void StopRoutinesOfInactive();
  void QueueStart(Component* component);
  // Puts the component on, or takes it off, the pass lists its moments now call for.
  void Relist(Component* component);
  void MarkDestroyed(GameObject* object);

  void RunHooks(FramePhase phase);
  void StartPass();
  void UpdatePass(bool late);
  void FreeDestroyed();

  Clock& clock_;
  uint64_t frame_ = 0;
  uint64_t nextSceneOrder_ = 1;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startBatch_;
  std::vector<GameObject*> scratch_;
  std::vector<Component*> destroyedComponents_;
  UpdateList updates_;      // started, enabled and active, with a step of their own
  UpdateList lateUpdates_;
  uint64_t nextComponentOrder_ = 1;
  bool anyDestroyed_ = false;
  RoutineScheduler routines_;
  struct Hook {
    int id;
    FramePhase phase;
    PhaseHook run;
    bool removed = false;  // a hook may be removed while it runs: it is erased after the frame
  };
  std::vector<std::unique_ptr<Hook>> hooks_;  // stable while a hook adds another
  int nextHookId_ = 1;
  std::vector<WorldObserver*> observers_;
};

}  // namespace engine

/*
 * Owns the scene's objects and takes their components through creation, enabling, start, per-frame
 * steps, disabling and destruction. A change of activity settles the flags of the subtree first
 * and only then delivers callbacks, and since a callback may change those flags again, the
 * delivery loops re-read them as they go. An enabled component waits in pendingStart_ for
 * StartPass, after which Relist keeps its place on the update lists in step with its flags.
 * Destroying marks and unlinks; memory is released later by FreeDestroyed, at the end of Frame or
 * from DestroyAll.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {
World* g_current = nullptr;

// Breaks ties in StartPass between components that share an owner, by their position on it.
size_t IndexOnOwner(const Component* c) {
  const GameObject& o = c->GetGameObject();
  for (size_t i = 0; i < o.ComponentCount(); ++i)
    if (o.ComponentAt(i) == c) return i;
  return 0;
}

// Active in the scene: its own flag and every ancestor's.
bool ComputeActive(const GameObject* o) {
  // Walks the activeSelf_ flags up to the root instead of trusting a parent's activeInHierarchy_,
  // which Commit may not have computed yet.
  for (; o; o = o->Parent())
    if (!o->ActiveSelf()) return false;
  return true;
}
}  // namespace

World::World(Clock& clock) : clock_(clock) {
  objects_.reserve(1024);
  pendingStart_.reserve(256);
  startBatch_.reserve(256);
  scratch_.reserve(256);
  g_current = this;
}

World::~World() {
  // Runs while g_current is still set, so OnDisable and OnDestroy callbacks can go on using
  // Current().
  DestroyAll();
  // Another world constructed since may have taken the slot; it must keep it.
  if (g_current == this) g_current = nullptr;
}

World& World::Current() {
  if (!g_current) throw MissingReference("no world is running");
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

// ---- creation -------------------------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* o = owned.get();
  o->sceneOrder_ = nextSceneOrder_++;
  objects_.push_back(std::move(owned));
  // Set before components arrive, because OnComponentAdded delivers activation only on an active
  // object.
  o->activeInHierarchy_ = true;
  if (parent) o->transform_.SetParentKeepLocal(&parent->transform_);
  return o;
}

GameObject* World::CreateStaged(Staging& staging, std::string name) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  // While this is set, OnComponentAdded, SetActive and OnParentChanged deliver nothing.
  owned->staged_ = true;
  staging.objects_.push_back(std::move(owned));
  return staging.objects_.back().get();
}

void World::Commit(Staging& staging) {
  size_t first = objects_.size();
  for (auto& owned : staging.objects_) {
    owned->staged_ = false;
    owned->sceneOrder_ = nextSceneOrder_++;
    objects_.push_back(std::move(owned));
  }
  staging.objects_.clear();
  // The range is fixed before callbacks run. Objects they create land beyond it and get their
  // activation through OnComponentAdded.
  size_t last = objects_.size();
  // Flags are settled for the whole batch before the first callback, so an OnCreate that looks at
  // another object of the batch sees its final state.
  for (size_t i = first; i < last; ++i) objects_[i]->activeInHierarchy_ = ComputeActive(objects_[i].get());
  for (size_t i = first; i < last; ++i) {
    GameObject* o = objects_[i].get();
    if (!o->destroyed_ && o->activeInHierarchy_) DeliverActivation(o);
  }
}

Staging::~Staging() {
  // Never part of the scene: no moments ran, so none are owed. Only links into live objects
  // (a template built under a scene object) need undoing.
  for (auto& o : objects_) {
    Transform* parent = o->GetTransform().Parent();
    if (parent && !parent->GetGameObject().staged_) o->GetTransform().SetParentKeepLocal(nullptr);
  }
}

void World::OnComponentAdded(GameObject* object, Component* component) {
  // The counter only grows, so together with the owner's sceneOrder_ it gives each component a
  // distinct key in the update lists.
  component->order_ = nextComponentOrder_++;
  if (!object->staged_ && !object->destroyed_ && object->activeInHierarchy_) DeliverActivation(component);
}

// ---- activation -----------------------------------------------------------------------------

void World::SetActive(GameObject* object, bool active) {
  if (object->destroyed_ || object->activeSelf_ == active) return;
  object->activeSelf_ = active;
  // A staged object just records the flag; Commit works out the effect.
  if (!object->staged_) ApplyActiveChange(object);
}

void World::OnParentChanged(GameObject* object) {
  if (!object->staged_ && !object->destroyed_) ApplyActiveChange(object);
}

void World::ApplyActiveChange(GameObject* root) {
  // scratch_ is a stack: nested changes made by callbacks push above this call's range.
  size_t begin = scratch_.size();
  GameObject* parent = root->Parent();
  // A root without a parent is treated as if it had an active one, so its own flag decides.
  RefreshActive(root, !parent || parent->activeInHierarchy_, scratch_);
  size_t end = scratch_.size();
  bool anyDeactivated = false;
  // Indices, because a nested change may reallocate scratch_. If this call holds slots 0 to 2 and
  // a callback's change collects two objects, those use 3 and 4, and the nested call cuts the
  // stack back to 3 before returning.
  for (size_t i = begin; i < end; ++i) {
    GameObject* o = scratch_[i];
    if (o->destroyed_) continue;
    // Reads the flag as it is now, not as it was when collected: an earlier callback may have
    // flipped it back. Deliveries already made by that nested change are not repeated, since
    // enableDelivered records them.
    if (o->activeInHierarchy_) {
      DeliverActivation(o);
    } else {
      DeliverDeactivation(o);
      anyDeactivated = true;
    }
  }
  if (anyDeactivated) {
    // Comes after the loop, so OnDisable runs before the routines are stopped, and one sweep
    // serves the whole subtree.
    StopRoutinesOfInactive();
    for (size_t i = begin; i < end; ++i)
      if (!scratch_[i]->activeInHierarchy_)
        for (auto* obs : observers_) obs->OnDeactivated(*scratch_[i]);
  }
  scratch_.resize(begin);
}

void World::RefreshActive(GameObject* root, bool parentActive, std::vector<GameObject*>& changed) {
  bool now = parentActive && root->activeSelf_;
  // An unchanged result ends the descent, because the children depend on it and on their own flags
  // alone. Switching off a parent whose child was already off by its own flag leaves that child's
  // subtree unvisited.
  if (now == root->activeInHierarchy_) return;
  root->activeInHierarchy_ = now;
  changed.push_back(root);
  for (Transform* child : root->transform_.Children())
    if (!child->GetGameObject().staged_) RefreshActive(&child->GetGameObject(), now, changed);
}

void World::DeliverActivation(GameObject* object) {
  for (size_t i = 0; i < object->components_.size(); ++i) {
    // Checked again for each component, since the previous one's callback may have deactivated or
    // destroyed the object.
    if (!object->activeInHierarchy_ || object->destroyed_) return;
    DeliverActivation(object->components_[i].get());
  }
}

// Can be called repeatedly: the flags let OnCreate through once in a lifetime and OnEnable once
// per enabling. Each flag is set before its callback, so a callback that leads back here does not
// run itself again.
void World::DeliverActivation(Component* c) {
  if (c->flags_.destroyed) return;
  if (!c->flags_.created) {
    c->flags_.created = true;
    Guarded(c, [c] { c->OnCreate(); });
  }
  const GameObject* o = c->owner_;
  // OnCreate may have disabled, destroyed or deactivated its own component. A component that was
  // disabled from the outset also stops here, created but not enabled.
  if (c->flags_.destroyed || !c->enabled_ || !o->activeInHierarchy_ || o->destroyed_) return;
  if (!c->flags_.enableDelivered) {
    c->flags_.enableDelivered = true;
    // Does nothing before the first Start; on a later enabling it puts the component straight back
    // on its lists, as Start is not run again.
    Relist(c);
    Guarded(c, [c] { c->OnEnable(); });
  }
  QueueStart(c);
}

void World::DeliverDeactivation(GameObject* object) {
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    // Pairs each OnDisable with an earlier OnEnable, so disabled components are passed over.
    if (!c->flags_.enableDelivered) continue;
    c->flags_.enableDelivered = false;
    Relist(c);
    Guarded(c, [c] { c->OnDisable(); });
  }
}

void World::SetEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled) return;
  c->enabled_ = enabled;
  GameObject* o = c->owner_;
  if (c->flags_.destroyed || o->staged_ || o->destroyed_) return;
  if (enabled) {
    if (o->activeInHierarchy_) DeliverActivation(c);
  } else if (c->flags_.enableDelivered) {
    c->flags_.enableDelivered = false;
    Relist(c);
    Guarded(c, [c] { c->OnDisable(); });
  }
}

void World::QueueStart(Component* c) {
  // Enabling, disabling and enabling again before the next StartPass leaves one entry, not two.
  if (c->flags_.started || c->flags_.startQueued) return;
  c->flags_.startQueued = true;
  pendingStart_.push_back(c);
}

void World::Relist(Component* c) {
  const auto& f = c->flags_;
  // Requiring started keeps Update and LateUpdate from running ahead of Start.
  bool live = f.started && f.enableDelivered && !f.destroyed;
  // Remove looks the entry up by this key, so neither number may change while the component is
  // listed.
  UpdateList::Key key{c->owner_->sceneOrder_, c->order_};
  // The listed flag mirrors membership, which lets callers use Relist after any flag change
  // without adding or removing twice.
  auto sync = [c, key](UpdateList& list, bool& listed, bool wanted) {
    if (listed == wanted) return;
    listed = wanted;
    if (wanted) {
      list.Add(c, key);
    } else {
      list.Remove(key);
    }
  };
  sync(updates_, c->flags_.inUpdates, live && !f.noUpdate);
  sync(lateUpdates_, c->flags_.inLateUpdates, live && !f.noLateUpdate);
}

// ---- routines -------------------------------------------------------------------------------

void World::StartRoutine(Component* owner, Routine routine) {
  const GameObject* o = owner->owner_;
  if (owner->flags_.destroyed || o->destroyed_ || o->staged_ || !o->activeInHierarchy_) {
    Console::Error("Coroutine couldn't be started because the game object '" + o->name_ + "' is inactive!");
    return;  // the routine's frame goes with `routine`
  }
  routines_.Start(owner, routine.Release());
}

// Goes by the object's state, not enabled_: a component that is merely disabled keeps its
// routines.
void World::StopRoutinesOfInactive() {
  routines_.StopWhere([](const Component* c) {
    return c->flags_.destroyed || c->owner_->destroyed_ || !c->owner_->activeInHierarchy_;
  });
}

// ---- destruction ----------------------------------------------------------------------------

void World::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  if (object->activeInHierarchy_) {
    // Clearing the object's own flag makes ApplyActiveChange see the subtree as inactive and send
    // its OnDisable calls.
    object->activeSelf_ = false;
    ApplyActiveChange(object);  // disable moments while references still work
    // An OnDisable callback may have destroyed this same object through a nested call, which has
    // then done the rest.
    if (object->destroyed_) return;
  }
  // Unlinked so that a later walk of the old parent's children does not reach it.
  object->transform_.SetParentKeepLocal(nullptr);
  MarkDestroyed(object);
  StopRoutinesOfInactive();
  anyDestroyed_ = true;
}

void World::MarkDestroyed(GameObject* object) {
  object->destroyed_ = true;
  object->activeInHierarchy_ = false;
  for (auto& c : object->components_) {
    c->flags_.destroyed = true;
    // The destroyed flag is already set, so this takes the component off both lists.
    Relist(c.get());
    c->ReleaseHandle();
  }
  object->ReleaseHandle();
  for (auto* obs : observers_) obs->OnDestroyed(*object);
  for (Transform* child : object->transform_.Children())
    if (!child->GetGameObject().staged_) MarkDestroyed(&child->GetGameObject());
}

void World::Destroy(Component* c) {
  if (!c || c->flags_.destroyed) return;
  if (c->flags_.enableDelivered) {
    c->flags_.enableDelivered = false;
    Relist(c);
    Guarded(c, [c] { c->OnDisable(); });
  }
  c->flags_.destroyed = true;
  Relist(c);
  c->ReleaseHandle();
  routines_.StopWhere([c](const Component* owner) { return owner == c; });
  // The owner keeps the component until FreeDestroyed, because the call may come from one of the
  // component's own methods.
  destroyedComponents_.push_back(c);
  anyDestroyed_ = true;
}

void World::DestroyAll() {
  // Every disable callback runs before any object is marked, so the callbacks still find the other
  // objects undestroyed.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (!o->destroyed_ && o->activeInHierarchy_) DeliverDeactivation(o);
  }
  routines_.DestroyAll();
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* o = objects_[i].get();
    if (o->destroyed_) continue;
    // Starting from the roots is enough, as MarkDestroyed descends to the children.
    if (o->transform_.Parent() == nullptr) MarkDestroyed(o);
  }
  anyDestroyed_ = true;
  FreeDestroyed();
}

void World::FreeDestroyed() {
  if (!anyDestroyed_) return;  // the common frame: nothing to look for
  // OnDestroy may destroy or create more; go round until nothing new is owed.
  while (anyDestroyed_) {
    anyDestroyed_ = false;
    std::erase_if(pendingStart_, [](const Component* c) { return c->flags_.destroyed; });
    for (size_t k = 0; k < destroyedComponents_.size(); ++k) {
      Component* c = destroyedComponents_[k];
      if (c->flags_.created) Guarded(c, [c] { c->OnDestroy(); });
      // With the component gone from its owner, the object loop below cannot call OnDestroy on it
      // a second time when the owner was destroyed too.
      std::erase_if(c->owner_->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    destroyedComponents_.clear();
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* o = objects_[i].get();
      if (!o->destroyed_ || o->destroyReported_) continue;
      // Destroyed objects stay in objects_ for further rounds; this keeps their OnDestroy calls
      // from repeating.
      o->destroyReported_ = true;
      for (size_t j = 0; j < o->components_.size(); ++j) {
        Component* c = o->components_[j].get();
        if (c->flags_.created) Guarded(c, [c] { c->OnDestroy(); });
      }
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// ---- the frame ------------------------------------------------------------------------------

void World::Frame() {
  clock_.Tick();
  ++frame_;
  // Ahead of StartPass, so components that a scene switch brings in are started in the same frame.
  RunHooks(FramePhase::SceneSwitch);
  StartPass();
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::Triggers);
  UpdatePass(false);
  routines_.ResumeReady(frame_, clock_);
  RunHooks(FramePhase::AfterRoutines);
  UpdatePass(true);
  RunHooks(FramePhase::AfterLate);
  RunHooks(FramePhase::Render);
  FreeDestroyed();
  std::erase_if(hooks_, [](const std::unique_ptr<Hook>& h) { return h->removed; });
}

void World::StartPass() {
  // Components queued by a Start callback go into the other vector and wait for the next frame,
  // leaving the batch being walked untouched.
  startBatch_.swap(pendingStart_);
  std::sort(startBatch_.begin(), startBatch_.end(), [](const Component* a, const Component* b) {
    uint64_t oa = a->owner_->sceneOrder_, ob = b->owner_->sceneOrder_;
    // Scene order 4 starts before 7, whichever was queued first.
    return oa != ob ? oa < ob : IndexOnOwner(a) < IndexOnOwner(b);
  });
  for (Component* c : startBatch_) {
    // Cleared even when the component is skipped below, so that its next enabling can queue it
    // again.
    c->flags_.startQueued = false;
    const GameObject* o = c->owner_;
    if (c->flags_.destroyed || c->flags_.started || !c->enabled_ || o->destroyed_ || !o->activeInHierarchy_) continue;
    c->flags_.started = true;
    // Listed before Start runs, so its first Update follows in this frame unless Start disables
    // it.
    Relist(c);
    Guarded(c, [c] { c->Start(); });
  }
  startBatch_.clear();
}

void World::UpdatePass(bool late) {
  // The lists hold exactly the components whose step is due; one found to have none (the base
  // step ran) leaves its list for good.
  if (late) {
    lateUpdates_.Run([this](Component* c) {
      Guarded(c, [c] { c->LateUpdate(); });
      if (c->flags_.noLateUpdate) Relist(c);
    });
  } else {
    updates_.Run([this](Component* c) {
      Guarded(c, [c] { c->Update(); });
      if (c->flags_.noUpdate) Relist(c);
    });
  }
}

void World::SetFocus(bool focused) {
  // Both counts are taken up front: objects and components added by these callbacks are not told.
  for (size_t i = 0, n = objects_.size(); i < n; ++i) {
    GameObject* o = objects_[i].get();
    for (size_t j = 0, m = o->components_.size(); j < m; ++j) {
      if (!o->activeInHierarchy_ || o->destroyed_) break;
      Component* c = o->components_[j].get();
      if (c->flags_.destroyed || !c->enabled_ || !c->flags_.created) continue;
      Guarded(c, [c, focused] { c->OnFocusChange(focused); });
    }
  }
}

// ---- hooks, observers, queries --------------------------------------------------------------

int World::AddPhaseHook(FramePhase phase, PhaseHook hook) {
  hooks_.push_back(std::make_unique<Hook>(Hook{nextHookId_, phase, std::move(hook), false}));
  return nextHookId_++;
}

void World::RemovePhaseHook(int id) {
  for (auto& h : hooks_)
    if (h->id == id) h->removed = true;  // erased between frames: it may be running now
}

void World::RunHooks(FramePhase phase) {
  // The size is read each round, so a hook added for the phase now running is still called in it.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    Hook* h = hooks_[i].get();
    if (h->phase == phase && !h->removed) Guarded([h] { h->run(); });
  }
}

void World::AddObserver(WorldObserver* observer) { observers_.push_back(observer); }

void World::RemoveObserver(WorldObserver* observer) { std::erase(observers_, observer); }

// Names need not be unique: the earliest match in scene order wins.
GameObject* World::Find(std::string_view name, bool includeInactive) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name && (includeInactive || o->activeInHierarchy_)) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
  return nullptr;
}

}  // namespace engine

#pragma once
// Component: game behaviour attached to a scene object. The world calls its moments:
//   OnCreate    once, when its object first becomes active in the scene (synchronously)
//   OnEnable    each time it becomes enabled and active; OnDisable the reverse
//   Start       once, in the start pass of the frame after its creation, before its first Update
//   Update      each frame while enabled and active; LateUpdate after every Update of the frame
//   OnTriggerEnter / OnTriggerExit   another collider entered or left its object's trigger volume
//   OnFocusChange                    the application gained or lost focus
//   OnDestroy   when the object or component is freed at the end of the frame it was destroyed in

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;

class Component : public Object {
 public:
  GameObject& GetGameObject() const { return *owner_; }
  Transform& GetTransform() const;
  std::string ToString() const override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component; its first segment runs now. On an object that is
  // not active in the scene the routine is not started and a console error says so.
  void StartRoutine(Routine routine);

  // Components of one size share slabs of memory of their own (ComponentMemory.h).
  static void* operator new(size_t size);
  static void* operator new(size_t size, std::align_val_t align);
  static void operator delete(void* p, size_t size) noexcept;
  static void operator delete(void* p, size_t size, std::align_val_t align) noexcept;

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() { flags_.noUpdate = true; }
  virtual void LateUpdate() { flags_.noLateUpdate = true; }
  virtual void OnTriggerEnter(Collider& other) { (void)other; }
  virtual void OnTriggerExit(Collider& other) { (void)other; }
  virtual void OnFocusChange(bool focused) { (void)focused; }
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class GameObject;
  friend class TriggerDispatch;

  struct Flags {
    bool created = false;
    bool started = false;
    bool enableDelivered = false;  // OnEnable ran and OnDisable is owed
    bool startQueued = false;
    bool noUpdate = false;         // the base Update ran: nothing to call each frame
    bool noLateUpdate = false;
    bool destroyed = false;
    bool inUpdates = false;        // listed for the each-frame pass
    bool inLateUpdates = false;
  };

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  Flags flags_;
  uint64_t order_ = 0;  // its place on its owner: rises with each component added to the world
};

// Declares the type name that scene files, logs and the component registry use.
#define MV_COMPONENT(Type)                                             \
 public:                                                               \
  static constexpr std::string_view kTypeName = #Type;                 \
  std::string_view TypeName() const override { return kTypeName; }     \
                                                                       \
 private:

}  // namespace engine

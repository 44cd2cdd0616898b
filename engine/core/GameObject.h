/*
 * Holds a scene object's identity, active state, transform and components. Parent and child
 * queries go through the Transform, whose links are the hierarchy, while SetActive and component
 * additions go through the World. The object owns its components, and the pointers it returns are
 * borrowed. Components marked destroyed stay in the list until they are freed, so the typed
 * lookups skip them.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform and components. Create them through
// World::CreateObject or a scene/template load; destroy them with World::Destroy.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
 public:
  static constexpr std::string_view kTypeName = "GameObject";

  GameObject(World& world, std::string name);
  ~GameObject() override;

  std::string_view TypeName() const override { return kTypeName; }
  std::string ToString() const override { return name_; }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // An exact, case-sensitive comparison.
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  // A stored flag, so reading it does not walk up the parents.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  GameObject* Parent() const;
  size_t ChildCount() const { return transform_.ChildCount(); }
  GameObject* Child(size_t i) const;
  void SetParent(GameObject* parent, bool keepWorld = true);

  World& GetWorld() const { return world_; }
  // Position in the scene's pass order.
  uint64_t SceneOrder() const { return sceneOrder_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    // Goes through the overload below, so typed and untyped additions take the same path to the
    // world. The cast is sound because the component was just made as a T.
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  // Returns the first match in the order added. T may also be a base class, since the test is a
  // dynamic_cast.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->flags_.destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    // The result is a separate list, so adding a component while walking it does not disturb the
    // walk.
    std::vector<T*> out;
    for (const auto& c : components_)
      if (!c->flags_.destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  Component* GetComponentByTypeName(std::string_view typeName) const;
  // Counts components marked destroyed too, unlike the lookups above.
  size_t ComponentCount() const { return components_.size(); }
  // The index must be below ComponentCount; it is not checked.
  Component* ComponentAt(size_t i) const { return components_[i].get(); }

 private:
  friend class World;
  friend class Staging;
  friend class Transform;
  void OnParentChanged();

  // A reference, so an object belongs to one world for its whole life.
  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Starts false although activeSelf_ starts true: a new object is not active in the scene until
  // this is set.
  bool activeInHierarchy_ = false;
  bool staged_ = false;     // built by a loader, not yet part of the scene
  bool destroyed_ = false;
  bool destroyReported_ = false;  // its components' OnDestroy ran
  uint64_t sceneOrder_ = 0;
  Transform transform_;
  // Declared after transform_, which is therefore constructed before it and destroyed after it.
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because it needs the full GameObject type. The component must already have an
// owner.
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

}  // namespace engine

/*
 * Implements the scene object's links to its parent, children, components and world. Activation,
 * parent changes and added components are reported to the World, which acts on them; the hierarchy
 * itself is kept by the Transform.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components are destroyed while this object's handle, name and transform still exist.
  components_.clear();
  ReleaseHandle();
}

void GameObject::SetActive(bool active) { world_.SetActive(this, active); }

GameObject* GameObject::Parent() const {
  return transform_.Parent() ? &transform_.Parent()->GetGameObject() : nullptr;
}

GameObject* GameObject::Child(size_t i) const {
  Transform* t = transform_.Child(i);
  return t ? &t->GetGameObject() : nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  Transform* p = parent ? &parent->transform_ : nullptr;
  if (keepWorld) {
    transform_.SetParentKeepWorld(p);
  } else {
    transform_.SetParentKeepLocal(p);
  }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner is set and the component stored before the world hears of it, so it is already
  // reachable from its object.
  c->owner_ = this;
  components_.push_back(std::move(component));
  world_.OnComponentAdded(this, c);
  return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  // Matches the exact type name, so a derived type is not found under its base's name.
  for (const auto& c : components_)
    if (!c->flags_.destroyed && c->TypeName() == typeName) return c.get();
  return nullptr;
}

void GameObject::OnParentChanged() { world_.OnParentChanged(this); }

}  // namespace engine

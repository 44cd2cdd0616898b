/*
 * Passes a component's requests on to its owner and the owner's world. GetTransform and
 * StartRoutine need an owner, while ToString, SetEnabled and IsActiveAndEnabled also work before
 * one is set.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

std::string Component::ToString() const {
  std::string s = owner_ ? owner_->Name() : std::string();
  s += " (";
  s += TypeName();
  s += ")";
  return s;
}

void Component::SetEnabled(bool enabled) {
  if (owner_) {
    owner_->GetWorld().SetEnabled(this, enabled);
  } else {
    // With no owner there is no world to go through, so just the flag changes.
    enabled_ = enabled;
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !flags_.destroyed && owner_ && owner_->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) { owner_->GetWorld().StartRoutine(this, std::move(routine)); }

}  // namespace engine

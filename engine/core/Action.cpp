/*
 * Builds, runs, describes and compares callbacks that hold either a thunk with a raw target
 * pointer or a shared function. The target's handle is kept beside its pointer, so a call or a
 * description can check that the object still exists before touching it.
 */
#include "engine/core/Action.h"

namespace engine {

Action Action::FromFunction(std::function<void()> fn) {
  Action a;
  // An empty function leaves the action null, so calling it does nothing instead of throwing.
  // Copies share this pointer, which is what equality compares for unnamed actions.
  if (fn) a.fn_ = std::make_shared<const std::function<void()>>(std::move(fn));
  return a;
}

Action Action::Named(std::function<void()> fn, std::string_view method, std::string_view declaringType,
                     const Object* target) {
  Action a = FromFunction(std::move(fn));
  // Both names are kept as views, so their text must outlive the action and its copies.
  a.method_ = method;
  a.declaringType_ = declaringType;
  a.targetObject_ = target;
  a.targetHandle_ = HandleOf(target);
  a.hasTarget_ = target != nullptr;
  return a;
}

void Action::operator()() const {
  if (!IsAlive()) return;
  if (thunk_) {
    thunk_(target_);
  } else {
    (*fn_)();
  }
}

std::string Action::TargetText() const {
  if (!hasTarget_) return "null";
  if (!targetObject_) return std::string(declaringType_);
  if (!HandleTable::IsAlive(targetHandle_)) return "null";
  return targetObject_->ToString();
}

void Action::SplitQualified(std::string_view qualified, std::string_view& type, std::string_view& method) {
  auto colon = qualified.rfind("::");
  if (colon == std::string_view::npos) {
    method = qualified;
    return;
  }
  method = qualified.substr(colon + 2);
  type = qualified.substr(0, colon);
  // Only the innermost class name is kept: engine::Level2::OnStart gives the type Level2 and the
  // method OnStart.
  auto outer = type.rfind("::");
  if (outer != std::string_view::npos) type = type.substr(outer + 2);
}

bool operator==(const Action& a, const Action& b) {
  if (a.IsNull() || b.IsNull()) return a.IsNull() && b.IsNull();
  if (a.thunk_ || b.thunk_)
    return a.thunk_ == b.thunk_ && a.method_ == b.method_ && a.declaringType_ == b.declaringType_ &&
           a.target_ == b.target_ && a.targetHandle_ == b.targetHandle_;
  // Table-bound operations are equal by name and target; unnamed ones only to their own copies.
  if (!a.method_.empty() || !b.method_.empty())
    return a.method_ == b.method_ && a.declaringType_ == b.declaringType_ && a.targetObject_ == b.targetObject_ &&
           a.targetHandle_ == b.targetHandle_;
  return a.fn_ == b.fn_;
}

}  // namespace engine

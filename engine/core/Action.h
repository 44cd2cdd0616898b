#pragma once
// Action: a parameterless callback with identity. It knows its operation, the class that
// declares it and its target, so it can be logged ("Method Name", "Declaring Type", "Target"),
// compared (same operation on the same target) and skipped once its target is destroyed.
//
//   MV_ACTION(this, Level2::OnFlowersClaimed)
//   engine::Action::FromFunction([] { ... })      // unnamed, no target

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}

  // A member operation bound to its target. Prefer the MV_ACTION macro, which passes the names.
  template <auto Method, class T>
  static Action Bind(T* target, std::string_view qualifiedName);

  // An unnamed callback with no target: never equal to another action made separately.
  static Action FromFunction(std::function<void()> fn);
  // A named callback for an operation reached through a table (widget bindings).
  static Action Named(std::function<void()> fn, std::string_view method, std::string_view declaringType,
                      const Object* target);

  bool IsNull() const { return !thunk_ && !fn_; }
  explicit operator bool() const { return !IsNull(); }
  bool HasTarget() const { return hasTarget_; }
  // False once the target is destroyed; such an action never runs.
  bool IsAlive() const { return !IsNull() && (!hasTarget_ || HandleTable::IsAlive(targetHandle_)); }

  // Runs the operation if the action is alive; does nothing otherwise.
  void operator()() const;

  std::string_view MethodName() const { return method_; }
  std::string_view DeclaringType() const { return declaringType_; }
  // "Name (Type)" of the target object, or "null" when it has none or it is gone.
  std::string TargetText() const;

  friend bool operator==(const Action& a, const Action& b);

 private:
  using Thunk = void (*)(void*);
  static void SplitQualified(std::string_view qualified, std::string_view& type, std::string_view& method);

  Thunk thunk_ = nullptr;
  void* target_ = nullptr;  // as the declaring class
  const Object* targetObject_ = nullptr;
  Handle targetHandle_;
  bool hasTarget_ = false;
  std::shared_ptr<const std::function<void()>> fn_;
  std::string_view method_;
  std::string_view declaringType_;
};

namespace detail {
template <class M>
struct MemberClass;
template <class C>
struct MemberClass<void (C::*)()> {
  using type = C;
};
}  // namespace detail

template <auto Method, class T>
Action Action::Bind(T* target, std::string_view qualifiedName) {
  using C = typename detail::MemberClass<decltype(Method)>::type;
  static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the operation must belong to the target");
  Action a;
  a.thunk_ = [](void* p) { (static_cast<C*>(p)->*Method)(); };
  a.target_ = static_cast<C*>(target);
  if constexpr (std::is_base_of_v<Object, T>) {
    a.targetObject_ = target;
    a.targetHandle_ = HandleOf(target);
  }
  a.hasTarget_ = target != nullptr;
  SplitQualified(qualifiedName, a.declaringType_, a.method_);
  return a;
}

}  // namespace engine

// MV_ACTION(target, Class::Operation): an Action for a parameterless member operation.
#define MV_ACTION(target, qualified) ::engine::Action::Bind<&qualified>(target, #qualified)

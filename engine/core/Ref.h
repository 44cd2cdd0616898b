#pragma once
// Ref<T>: a reference to a scene object, component or transform that tests empty once its
// target is destroyed. Using an empty Ref throws MissingReference, which the engine's callback
// boundary logs as a console error.

#include <stdexcept>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `field` names the component field that holds the reference, when it is one (or nullptr).
[[noreturn]] void ThrowMissingReference(bool wasSet, const char* field);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), handle_(HandleOf(target)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : target_(other.GetOrNull()), handle_(HandleOf(target_)) {}
  Ref(const Ref&) = default;
  // The name belongs to the variable, not to what it refers to: assigning keeps it.
  Ref& operator=(const Ref& other) {
    target_ = other.target_;
    handle_ = other.handle_;
    if (!name_) name_ = other.name_;
    return *this;
  }

  explicit operator bool() const { return target_ && HandleTable::IsAlive(handle_); }
  bool IsSet() const { return target_ != nullptr; }  // assigned once, alive or not

  T* Get() const {
    if (!*this) ThrowMissingReference(target_ != nullptr, name_);
    return target_;
  }
  T* GetOrNull() const { return *this ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  void Reset() { *this = Ref(); }

  // The scene field this reference is, for the message when it is used empty.
  void SetName(const char* name) { name_ = name; }
  const char* Name() const { return name_; }

  // Same target, alive or not.
  friend bool operator==(const Ref& a, const Ref& b) { return a.target_ == b.target_ && a.handle_ == b.handle_; }
  friend bool operator==(const Ref& a, const T* b) { return a.GetOrNull() == b; }

 private:
  T* target_ = nullptr;
  Handle handle_;
  const char* name_ = nullptr;
};

}  // namespace engine

#pragma once
// Base of everything that lives in a scene and can be destroyed: scene objects and components.

#include <string>
#include <string_view>

#include "engine/core/Handle.h"

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle GetHandle() const { return handle_; }
  // False from the moment the object is destroyed, although its memory stays until the end of
  // the frame so that a callback destroying its own object can return safely.
  bool IsAlive() const { return HandleTable::IsAlive(handle_); }

  virtual std::string_view TypeName() const = 0;
  // The text form used in logs: "Name (Type)" for components, the name for scene objects.
  virtual std::string ToString() const = 0;

 protected:
  void ReleaseHandle();

 private:
  Handle handle_;
};

inline Handle HandleOf(const Object* object) { return object ? object->GetHandle() : Handle{}; }

}  // namespace engine

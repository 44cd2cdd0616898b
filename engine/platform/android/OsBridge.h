#pragma once
// The bridge to the Android OS: objects are reached by class, field and method name and held
// through local references that the caller releases, last obtained first. On this machine the
// OS is emulated (EmulatedOs.h/.cpp implement this header), so the game's Android paths run and
// can be tested anywhere.
// Main thread only.

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::android {

// A local reference to an OS object; 0 is null.
using ObjectRef = int;

// An OS call that raised an error (a missing permission, an unknown method).
class OsCallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The engine's class that holds the application's current activity in its static field
// "currentActivity".
inline constexpr std::string_view kActivityHolderClass = "engine.platform.ActivityHolder";

class OsBridge {
 public:
  static ObjectRef FindClass(std::string_view className);
  static ObjectRef GetStaticObjectField(ObjectRef classRef, std::string_view field);
  // An instance method returning an object; `argument` is its one text argument, if it takes one.
  static ObjectRef CallObjectMethod(ObjectRef object, std::string_view method, std::string_view argument = {});
  static bool CallBooleanMethod(ObjectRef object, std::string_view method);
  static int CallIntMethod(ObjectRef object, std::string_view method);
  static void Release(ObjectRef ref);
};

// Releases the references it holds when it goes, the last added first.
class LocalFrame {
 public:
  LocalFrame() = default;
  ~LocalFrame();
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;
  // Keeps `ref` (null is ignored) and returns it.
  ObjectRef Keep(ObjectRef ref);

 private:
  static constexpr int kCapacity = 8;
  ObjectRef refs_[kCapacity] = {};
  int count_ = 0;
};

}  // namespace engine::android

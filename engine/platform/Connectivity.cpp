#include "engine/platform/Connectivity.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/android/OsBridge.h"

namespace engine {

bool Connectivity::IsActiveNetworkConnected(int type) {
  using android::OsBridge;
  try {
    android::LocalFrame frame;  // releases in reverse order however the answer is reached
    auto holder = frame.Keep(OsBridge::FindClass(android::kActivityHolderClass));
    auto activity = frame.Keep(OsBridge::GetStaticObjectField(holder, "currentActivity"));
    auto service = frame.Keep(OsBridge::CallObjectMethod(activity, "getSystemService", "connectivity"));
    if (!service) return false;
    auto info = frame.Keep(OsBridge::CallObjectMethod(service, "getActiveNetworkInfo"));
    if (!info) return false;
    if (!OsBridge::CallBooleanMethod(info, "isConnected")) return false;
    return OsBridge::CallIntMethod(info, "getType") == type;
  } catch (const android::OsCallError& e) {
    // Callers go on with a plain answer; offline is the safe one.
    Console::Warning(std::string("Network check failed, taken as offline: ") + e.what());
    return false;
  }
}

}  // namespace engine

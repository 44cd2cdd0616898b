#pragma once
// The Android connectivity query: whether the active network is connected and of which type.
// Each call asks the OS afresh (nothing is cached): the activity from the activity holder, its
// "connectivity" system service, the service's active network information, then isConnected
// and getType; every object obtained on the way is released when the call ends, the last
// obtained first. Main thread only.

namespace engine {

class Connectivity {
 public:
  static constexpr int kTypeMobile = 0;
  static constexpr int kTypeWifi = 1;

  // True when the active network is connected and its type is `type`. No active network, one
  // not connected yet, or an OS call that fails (logged as a console warning) answer false.
  static bool IsActiveNetworkConnected(int type);
};

}  // namespace engine

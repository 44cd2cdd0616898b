#pragma once
// The emulated Android OS behind OsBridge: the activity holder, the activity, and its
// connectivity service with the active network that tests (or a flag) set. It counts live
// references and records releases, so a test can see that every reference was released and
// in which order.

#include <string>
#include <vector>

namespace engine::android {

enum class EmulatedNetwork {
  None,        // no active network
  Connecting,  // a Wi-Fi network that is not connected yet
  Wifi,        // connected, type 1
  Mobile,      // connected, type 0
  OtherType,   // connected, another type (wired)
};

class EmulatedOs {
 public:
  static constexpr int kTypeMobile = 0;
  static constexpr int kTypeWifi = 1;
  static constexpr int kTypeEthernet = 9;

  // Connected Wi-Fi until set otherwise.
  static void SetActiveNetwork(EmulatedNetwork network);
  static EmulatedNetwork ActiveNetwork();
  // Without the permission (false), reading the active network raises an OS error.
  static void SetNetworkStatePermission(bool granted);

  static int LiveReferenceCount();
  // Class names of the latest released objects (up to 64), in release order, since the last Reset.
  static std::vector<std::string> ReleaseLog();
  // Back to connected Wi-Fi, permission granted, empty log.
  static void Reset();
};

}  // namespace engine::android

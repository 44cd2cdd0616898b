/*
 * Implements OsBridge and LocalFrame on a small in-process model of Android objects. A caller
 * starts from the holder class and walks through the activity and the connectivity service to the
 * network information, and each successful step registers a new numbered reference in a shared
 * table. Later calls look the number up there, and Release removes it and logs the class name. One
 * mutex guards the table, the log and the settings that EmulatedOs changes; failures surface as
 * OsCallError.
 */
#include "engine/platform/android/EmulatedOs.h"

#include <map>
#include <mutex>

#include "engine/platform/android/OsBridge.h"

namespace engine::android {
namespace {

enum class Kind { ActivityHolderClass, Activity, ConnectivityManager, NetworkInfo };

const char* ClassName(Kind kind) {
  switch (kind) {
    // data() serves as a C string here because the view covers a whole string literal.
    case Kind::ActivityHolderClass: return kActivityHolderClass.data();
    case Kind::Activity: return "android.app.Activity";
    case Kind::ConnectivityManager: return "android.net.ConnectivityManager";
    case Kind::NetworkInfo: return "android.net.NetworkInfo";
  }
  return "java.lang.Object";
}

struct OsObject {
  Kind kind;
  bool connected = false;  // NetworkInfo
  int type = 0;            // NetworkInfo
};

struct Os {
  std::mutex mutex;
  EmulatedNetwork network = EmulatedNetwork::Wifi;
  bool permission = true;
  std::map<ObjectRef, OsObject> live;
  // Starts at 1 because 0 is the null reference. Numbers are not reused, so a released one cannot
  // come to name a newer object.
  ObjectRef next = 1;
  std::vector<std::string> releases;
};

Os& TheOs() {
  static Os os;
  return os;
}

// The caller must already hold os.mutex, which is not recursive; the same goes for Deref.
ObjectRef NewRef(Os& os, OsObject object) {
  ObjectRef ref = os.next++;
  os.live.emplace(ref, object);
  return ref;
}

// Null needs no test of its own: 0 is never a key in live, so it fails the lookup just as a
// released number does. The result points into the map and is valid until that reference is
// released.
const OsObject& Deref(Os& os, ObjectRef ref, std::string_view method) {
  auto it = os.live.find(ref);
  if (it == os.live.end()) throw OsCallError("NullPointerException: " + std::string(method) + " on a null or released reference");
  return it->second;
}

[[noreturn]] void NoSuchMethod(const OsObject& object, std::string_view method) {
  throw OsCallError("NoSuchMethodError: " + std::string(ClassName(object.kind)) + "." + std::string(method));
}

}  // namespace

ObjectRef OsBridge::FindClass(std::string_view className) {
  Os& os = TheOs();
  std::lock_guard lock(os.mutex);
  if (className != kActivityHolderClass) throw OsCallError("ClassNotFoundException: " + std::string(className));
  return NewRef(os, {Kind::ActivityHolderClass});
}

ObjectRef OsBridge::GetStaticObjectField(ObjectRef classRef, std::string_view field) {
  Os& os = TheOs();
  std::lock_guard lock(os.mutex);
  const OsObject& c = Deref(os, classRef, field);
  if (c.kind != Kind::ActivityHolderClass || field != "currentActivity")
    throw OsCallError("NoSuchFieldError: " + std::string(field));
  return NewRef(os, {Kind::Activity});
}

ObjectRef OsBridge::CallObjectMethod(ObjectRef object, std::string_view method, std::string_view argument) {
  Os& os = TheOs();
  std::lock_guard lock(os.mutex);
  const OsObject& o = Deref(os, object, method);
  if (o.kind == Kind::Activity && method == "getSystemService") {
    if (argument != "connectivity") return 0;  // services other than this one are not emulated
    return NewRef(os, {Kind::ConnectivityManager});
  }
  if (o.kind == Kind::ConnectivityManager && method == "getActiveNetworkInfo") {
    // Checked before the network state, so a missing permission throws even when there is no
    // active network.
    if (!os.permission) throw OsCallError("SecurityException: the app may not read the network state");
    switch (os.network) {
      case EmulatedNetwork::None: return 0;
      // Has the same type as connected Wi-Fi, so only isConnected tells the two apart.
      case EmulatedNetwork::Connecting: return NewRef(os, {Kind::NetworkInfo, false, EmulatedOs::kTypeWifi});
      case EmulatedNetwork::Wifi: return NewRef(os, {Kind::NetworkInfo, true, EmulatedOs::kTypeWifi});
      case EmulatedNetwork::Mobile: return NewRef(os, {Kind::NetworkInfo, true, EmulatedOs::kTypeMobile});
      case EmulatedNetwork::OtherType: return NewRef(os, {Kind::NetworkInfo, true, EmulatedOs::kTypeEthernet});
    }
  }
  // Reached for a wrong object kind as well as for an unknown method name.
  NoSuchMethod(o, method);
}

bool OsBridge::CallBooleanMethod(ObjectRef object, std::string_view method) {
  Os& os = TheOs();
  std::lock_guard lock(os.mutex);
  const OsObject& o = Deref(os, object, method);
  if (o.kind == Kind::NetworkInfo && method == "isConnected") return o.connected;
  NoSuchMethod(o, method);
}

int OsBridge::CallIntMethod(ObjectRef object, std::string_view method) {
  Os& os = TheOs();
  std::lock_guard lock(os.mutex);
  const OsObject& o = Deref(os, object, method);
  if (o.kind == Kind::NetworkInfo && method == "getType") return o.type;
  NoSuchMethod(o, method);
}

void OsBridge::Release(ObjectRef ref) {
  Os& os = TheOs();
  std::lock_guard lock(os.mutex);
  auto it = os.live.find(ref);
  // Null, unknown and already released references are ignored and leave no log entry.
  if (it == os.live.end()) return;
  // The 65th release drops the oldest entry.
  if (os.releases.size() >= 64) os.releases.erase(os.releases.begin());
  // The name must be logged before the erase, which invalidates the iterator.
  os.releases.emplace_back(ClassName(it->second.kind));
  os.live.erase(it);
}

LocalFrame::~LocalFrame() {
  while (count_ > 0) OsBridge::Release(refs_[--count_]);
}

ObjectRef LocalFrame::Keep(ObjectRef ref) {
  if (ref == 0) return 0;
  // The ninth reference does not fit. It is released here because the destructor frees only what
  // is in refs_, and the throw leaves the caller without it.
  if (count_ == kCapacity) {
    OsBridge::Release(ref);
    throw OsCallError("too many local references in one frame");
  }
  refs_[count_++] = ref;
  return ref;
}

void EmulatedOs::SetActiveNetwork(EmulatedNetwork network) {
  std::lock_guard lock(TheOs().mutex);
  TheOs().network = network;
}

EmulatedNetwork EmulatedOs::ActiveNetwork() {
  std::lock_guard lock(TheOs().mutex);
  return TheOs().network;
}

void EmulatedOs::SetNetworkStatePermission(bool granted) {
  std::lock_guard lock(TheOs().mutex);
  TheOs().permission = granted;
}

int EmulatedOs::LiveReferenceCount() {
  std::lock_guard lock(TheOs().mutex);
  return static_cast<int>(TheOs().live.size());
}

std::vector<std::string> EmulatedOs::ReleaseLog() {
  std::lock_guard lock(TheOs().mutex);
  return TheOs().releases;
}

// Live references and the numbering are left alone, so a reference held across a reset can still
// be used and released, and LiveReferenceCount still includes it.
void EmulatedOs::Reset() {
  std::lock_guard lock(TheOs().mutex);
  Os& os = TheOs();
  os.network = EmulatedNetwork::Wifi;
  os.permission = true;
  os.releases.clear();
}

}  // namespace engine::android

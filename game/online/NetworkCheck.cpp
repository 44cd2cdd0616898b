#include "game/online/NetworkCheck.h"

#include "engine/platform/Application.h"
#include "engine/platform/Connectivity.h"
#include "services/ServicesRuntime.h"

namespace {

// False when the game is told to stay offline or has no hosted services at all.
bool MayBeOnline() {
  auto* runtime = services::ServicesRuntime::Current();
  return runtime && !runtime->Settings().forceOffline;
}

}  // namespace

bool NetworkCheck::IsConnectedToWifi() {
  if (!MayBeOnline()) return false;
  if (engine::Application::IsAndroid()) return engine::Connectivity::IsActiveNetworkConnected(engine::Connectivity::kTypeWifi);
  return services::ServicesRuntime::Current()->IsBackendReachable();
}

bool NetworkCheck::IsConnectedToMobileData() {
  if (!MayBeOnline()) return false;
  if (engine::Application::IsAndroid())
    return engine::Connectivity::IsActiveNetworkConnected(engine::Connectivity::kTypeMobile);
  return false;
}

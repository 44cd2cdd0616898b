/*
 * Opens the store, builds the accounts on it, then loads the device-account key. A std::exception
 * from either stage is kept as text, so the constructor still yields an object that can report
 * why. The two failures stay apart: without a store Run fails its requests, while without a key
 * only Tokens() throws.
 */
#include "services/embedded/EmbeddedBackend.h"

#include <sodium.h>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace services::embedded {

std::shared_ptr<EmbeddedBackend> EmbeddedBackend::Open(EmbeddedOptions options, ExecutorsPtr executors) {
  return std::make_shared<EmbeddedBackend>(std::move(options), std::move(executors));
}

EmbeddedBackend::EmbeddedBackend(EmbeddedOptions options, ExecutorsPtr executors)
    : options_(std::move(options)), executors_(std::move(executors)), faults_(options_.allowTestFaults) {
  try {
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library could not start");
    store_ = std::make_unique<Store>(options_.dataDir, options_.busyTimeoutMs);
    accounts_ = std::make_unique<AccountStore>(*store_, options_.passwordLimits, options_.sessionLifetime);
  } catch (const std::exception& e) {
    // The accounts were built on *store_, so they go first. Clearing the store matters when it
    // opened but the accounts threw: IsOpen() tests store_ alone and would otherwise report true.
    accounts_.reset();
    store_.reset();
    openError_ = e.what();
    engine::Console::Error("The embedded backend could not be opened in \"" +
                           engine::LogSafe(options_.dataDir.string()) + "\": " + openError_);
    return;
  }
  OpenDeviceTokens();
}

void EmbeddedBackend::OpenDeviceTokens() {
  // The key serves device-account tokens only: without it everything else goes on.
  const std::string file = engine::LogSafe((options_.dataDir / DeviceTokens::kKeyFileName).string());
  try {
    bool replaced = false;
    tokens_.emplace(DeviceTokens::ForDataDir(options_.dataDir, &replaced));
    if (replaced)
      engine::Console::Warning("The device-account key \"" + file +
                               "\" was damaged and has been replaced; device-account sign-ins started before "
                               "no longer verify");
  } catch (const std::exception& e) {
    tokensError_ = e.what();
    engine::Console::Error("Device-account sign-in is off: the key \"" + file + "\" cannot be used (" + tokensError_ +
                           ")");
  }
}

const DeviceTokens& EmbeddedBackend::Tokens() const {
  // Called inside a request's work, this throw becomes that task's error through Run.
  if (!tokens_) throw std::runtime_error("device-account sign-in is off: " + tokensError_);
  return *tokens_;
}

std::string EmbeddedBackend::InjectedText(ErrorSource source, int code) {
  // Used by Run when a Fail fault has no message of its own: code 7 from the database gives
  // "Injected failure (code 7)".
  if (source == ErrorSource::Authentication) return std::string(AuthErrorText(static_cast<AuthError>(code)));
  return "Injected failure (code " + std::to_string(code) + ")";
}

}  // namespace services::embedded

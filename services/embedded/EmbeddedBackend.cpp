#include "services/embedded/EmbeddedBackend.h"

#include <sodium.h>

#include "engine/core/Log.h"

namespace services::embedded {

std::shared_ptr<EmbeddedBackend> EmbeddedBackend::Open(EmbeddedOptions options, ExecutorsPtr executors) {
  return std::make_shared<EmbeddedBackend>(std::move(options), std::move(executors));
}

EmbeddedBackend::EmbeddedBackend(EmbeddedOptions options, ExecutorsPtr executors)
    : options_(std::move(options)), executors_(std::move(executors)), faults_(options_.allowTestFaults) {
  try {
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library could not start");
    store_ = std::make_unique<Store>(options_.dataDir, options_.busyTimeoutMs);
    accounts_ = std::make_unique<AccountStore>(*store_, options_.passwordLimits);
    tokens_.emplace(DeviceTokens::ForDataDir(options_.dataDir));
  } catch (const std::exception& e) {
    accounts_.reset();
    store_.reset();
    openError_ = e.what();
    engine::Console::Error("The embedded backend could not be opened in " + options_.dataDir.string() + ": " +
                           openError_);
  }
}

std::string EmbeddedBackend::InjectedText(ErrorSource source, int code) {
  if (source == ErrorSource::Authentication) return std::string(AuthErrorText(static_cast<AuthError>(code)));
  return "Injected failure (code " + std::to_string(code) + ")";
}

}  // namespace services::embedded

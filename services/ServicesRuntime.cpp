#include "services/ServicesRuntime.h"

#include <atomic>

#include "services/embedded/EmbeddedAuthClient.h"
#include "services/embedded/EmbeddedBackend.h"
#include "services/embedded/EmbeddedDatabase.h"
#include "services/embedded/EmbeddedDeviceSignIn.h"
#include "services/embedded/EmbeddedReadiness.h"
#include "services/task/FrameHook.h"

namespace services {
namespace {
std::atomic<ServicesRuntime*> g_current{nullptr};
}

ServicesRuntime::ServicesRuntime(ServicesSettings settings)
    : settings_(std::move(settings)), executors_(std::make_shared<services::Executors>(settings_.workerThreads)) {
  embedded::EmbeddedOptions options;
  options.dataDir = settings_.dataDir;
  options.passwordLimits = settings_.passwordLimits;
  options.allowTestFaults = settings_.allowTestFaults;
  options.deviceTokenLifetime = settings_.deviceTokenLifetime;
  backend_ = embedded::EmbeddedBackend::Open(std::move(options), executors_);
  readiness_ = std::make_unique<embedded::EmbeddedReadiness>(backend_);
  auth_ = std::make_shared<embedded::EmbeddedAuthClient>(backend_);
  database_ = Database(std::make_shared<embedded::EmbeddedDatabase>(backend_));
  deviceSignIn_ = std::make_shared<embedded::EmbeddedDeviceSignIn>(backend_);
}

ServicesRuntime::~ServicesRuntime() {
  ServicesRuntime* self = this;
  g_current.compare_exchange_strong(self, nullptr);
  executors_->Shutdown();
  executors_->MainThread().Discard();
}

ServicesRuntime* ServicesRuntime::Current() { return g_current.load(std::memory_order_acquire); }

void ServicesRuntime::SetCurrent(ServicesRuntime* runtime) { g_current.store(runtime, std::memory_order_release); }

int ServicesRuntime::InstallFrameHook(engine::World& world) { return services::InstallFrameHook(world, executors_); }

}  // namespace services

/*
 * Picks one of two backends when a runtime is built and wires the readiness check and the
 * authentication, database and device sign-in clients to it. A non-empty backendUrl selects the
 * network set; otherwise the embedded set is opened on the data folder. Both use the runtime's own
 * worker pool, and the pointer of the backend not chosen stays null, which later tells the two
 * cases apart. Teardown stops network requests before it shuts the pool down.
 */
#include "services/ServicesRuntime.h"

#include <atomic>

#include "services/embedded/EmbeddedAuthClient.h"
#include "services/embedded/EmbeddedBackend.h"
#include "services/embedded/EmbeddedDatabase.h"
#include "services/embedded/EmbeddedDeviceSignIn.h"
#include "services/embedded/EmbeddedReadiness.h"
#include "services/network/NetworkAuthClient.h"
#include "services/network/NetworkBackend.h"
#include "services/network/NetworkDatabase.h"
#include "services/network/NetworkDeviceSignIn.h"
#include "services/network/NetworkReadiness.h"
#include "services/task/FrameHook.h"

namespace services {
namespace {
// Borrowed, not owned: nothing here deletes the runtime it points to.
std::atomic<ServicesRuntime*> g_current{nullptr};
}

// The pool size is read from settings_ because the parameter has been moved from by then, so
// settings_ must stay declared before executors_.
ServicesRuntime::ServicesRuntime(ServicesSettings settings)
    : settings_(std::move(settings)), executors_(std::make_shared<services::Executors>(settings_.workerThreads)) {
  if (!settings_.backendUrl.empty()) {
    network::NetworkOptions options;
    options.transport.baseUrl = settings_.backendUrl;
    options.transport.caFile = settings_.backendCaFile;
    options.transport.connectTimeout = settings_.backendConnectTimeout;
    options.transport.requestTimeout = settings_.backendRequestTimeout;
    options.dataDir = settings_.dataDir;
    network_ = network::NetworkBackend::Open(std::move(options), executors_);
    readiness_ = std::make_unique<network::NetworkReadiness>(network_);
    auth_ = std::make_shared<network::NetworkAuthClient>(network_);
    database_ = Database(std::make_shared<network::NetworkDatabase>(network_));
    deviceSignIn_ = std::make_shared<network::NetworkDeviceSignIn>(network_);
    return;
  }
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
  // The exchange clears the pointer only if it still names this runtime, so destroying an old one
  // after SetCurrent(&newer) leaves the newer in place. A failed exchange overwrites its expected
  // value, hence the local copy of this.
  ServicesRuntime* self = this;
  g_current.compare_exchange_strong(self, nullptr);
  if (network_) network_->Stop();  // requests in flight end now instead of at their timeouts
  executors_->Shutdown();
}

bool ServicesRuntime::IsBackendReachable() const { return network_ ? network_->IsReachable() : true; }

// The acquire pairs with the release in SetCurrent: a thread that sees the pointer also sees the
// runtime fully built.
ServicesRuntime* ServicesRuntime::Current() { return g_current.load(std::memory_order_acquire); }

void ServicesRuntime::SetCurrent(ServicesRuntime* runtime) { g_current.store(runtime, std::memory_order_release); }

int ServicesRuntime::InstallFrameHook(engine::World& world) { return services::InstallFrameHook(world, executors_); }

}  // namespace services

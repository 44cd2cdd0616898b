#pragma once
// The services runtime: the hosted project the game talks to (the game server named by
// ServicesSettings::backendUrl, else the embedded backend in the data folder), its worker pool and its main-thread dispatcher. The app makes one at
// start-up, makes it Current, and installs its frame hook on the world, which drains
// main-thread continuations once per frame in the AfterRoutines phase.
//
//   services::ServicesRuntime runtime(settings);
//   services::ServicesRuntime::SetCurrent(&runtime);
//   runtime.InstallFrameHook(world);
//
// Destroying it finishes every request already made (their worker-thread continuations run;
// main-thread ones that were not drained are dropped) and joins the workers; requests to a game
// server still waiting for an answer are cancelled rather than waited for.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "services/client/AuthClient.h"
#include "services/client/Database.h"
#include "services/client/DeviceSignInClient.h"
#include "services/client/Readiness.h"
#include "services/embedded/Passwords.h"
#include "services/task/Executors.h"

namespace engine {
class World;
}

namespace services {

namespace embedded {
class EmbeddedBackend;
}
namespace network {
class NetworkBackend;
}

struct ServicesSettings {
  std::filesystem::path dataDir;  // required: where the embedded backend keeps its files
  // The desktop network check answers offline whatever the backend (a player's setting).
  bool forceOffline = false;
  // Lets tests make requests fail, be cancelled or be delayed. Never on by default.
  bool allowTestFaults = false;
  embedded::PasswordLimits passwordLimits = embedded::PasswordLimits::Interactive();
  int workerThreads = 4;
  std::chrono::seconds deviceTokenLifetime{std::chrono::minutes(10)};
  // The game server to use instead of the embedded backend ("https://host:port"); empty: the
  // embedded one. Its certificate is always verified: backendCaFile names the authority of a
  // self-hosted one (empty: the system's authorities).
  std::string backendUrl;
  std::filesystem::path backendCaFile;
  // A server that is down or slow fails a request by these times; no frame waits for it.
  std::chrono::milliseconds backendConnectTimeout{3000};
  std::chrono::milliseconds backendRequestTimeout{10000};
};

class ServicesRuntime {
 public:
  explicit ServicesRuntime(ServicesSettings settings);
  ~ServicesRuntime();
  ServicesRuntime(const ServicesRuntime&) = delete;
  ServicesRuntime& operator=(const ServicesRuntime&) = delete;

  // The runtime that the game's components use; nullptr when none is set. A runtime stops
  // being current when it is destroyed.
  static ServicesRuntime* Current();
  static void SetCurrent(ServicesRuntime* runtime);

  ReadinessCheck& Readiness() { return *readiness_; }
  // The default clients; shared so that a component may keep one as a field.
  const std::shared_ptr<AuthClient>& Auth() const { return auth_; }
  const Database& DefaultDatabase() const { return database_; }
  const std::shared_ptr<DeviceSignInClient>& DeviceSignIn() const { return deviceSignIn_; }

  const ExecutorsPtr& Executors() const { return executors_; }
  MainThreadDispatcher& MainThread() { return executors_->MainThread(); }
  // Runs the main-thread continuations queued so far (what the frame hook does each frame).
  size_t Drain() { return executors_->MainThread().Drain(); }
  // Adds the world's AfterRoutines hook that calls Drain(); returns the hook id.
  int InstallFrameHook(engine::World& world);

  // Whether the configured hosted backend can be reached: the embedded one always can; the game
  // server when it answered last time it was asked (never blocks; asking while it is down sends
  // a probe whose answer a later call sees).
  bool IsBackendReachable() const;
  const ServicesSettings& Settings() const { return settings_; }

  // The embedded backend, for its test facility (faults); nullptr for another backend.
  embedded::EmbeddedBackend* Embedded() const { return backend_.get(); }
  // The game server's backend; nullptr for the embedded one.
  network::NetworkBackend* Network() const { return network_.get(); }

 private:
  ServicesSettings settings_;
  ExecutorsPtr executors_;
  std::shared_ptr<embedded::EmbeddedBackend> backend_;
  std::shared_ptr<network::NetworkBackend> network_;
  std::unique_ptr<ReadinessCheck> readiness_;
  std::shared_ptr<AuthClient> auth_;
  Database database_;
  std::shared_ptr<DeviceSignInClient> deviceSignIn_;
};

}  // namespace services

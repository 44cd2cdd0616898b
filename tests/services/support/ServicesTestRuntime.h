#pragma once
// A services runtime on the embedded backend in a temporary data folder, with test faults
// allowed and fast password hashing, and helpers to wait for requests.

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "services/ServicesRuntime.h"
#include "services/embedded/EmbeddedBackend.h"
#include "tests/services/support/TempDataDir.h"

namespace testing_support {

inline services::ServicesSettings TestSettings(const std::filesystem::path& dataDir) {
  services::ServicesSettings s;
  s.dataDir = dataDir;
  s.allowTestFaults = true;
  s.passwordLimits = services::embedded::PasswordLimits::Minimum();
  return s;
}

class ServicesTestRuntime {
 public:
  ServicesTestRuntime() { Restart(); }
  ~ServicesTestRuntime() { Stop(); }

  // A new runtime on the same data folder, as after a restart of the game.
  void Restart(services::ServicesSettings settings) {
    Stop();
    runtime_ = std::make_unique<services::ServicesRuntime>(std::move(settings));
    services::ServicesRuntime::SetCurrent(runtime_.get());
  }
  void Restart() { Restart(TestSettings(dir_.Path())); }
  void Stop() { runtime_.reset(); }

  services::ServicesRuntime& operator*() { return *runtime_; }
  services::ServicesRuntime* operator->() { return runtime_.get(); }
  services::embedded::EmbeddedBackend& Backend() { return *runtime_->Embedded(); }
  const std::filesystem::path& DataDir() const { return dir_.Path(); }

  // Drains main-thread work until `done` holds (or 10 s pass); false on timeout.
  template <class Pred>
  bool DrainUntil(Pred done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      runtime_->Drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  TempDataDir dir_;
  std::unique_ptr<services::ServicesRuntime> runtime_;
};

// Waits for the task and returns it (tests read the outcome).
template <class T>
const services::Task<T>& Await(const services::Task<T>& task) {
  if (!task.Wait(std::chrono::seconds(30))) throw std::runtime_error("request did not complete");
  return task;
}

}  // namespace testing_support

#pragma once
// The embedded backend: the default hosted project, kept on this computer. It serves the
// readiness check, accounts, the JSON tree and device-account tokens from one SQLite file in the
// data folder; every request runs on a worker of the services runtime.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "services/client/AuthError.h"
#include "services/embedded/AccountStore.h"
#include "services/embedded/DeviceTokens.h"
#include "services/embedded/Passwords.h"
#include "services/embedded/RequestError.h"
#include "services/embedded/Store.h"
#include "services/embedded/TestFaults.h"
#include "services/task/Task.h"

namespace services::embedded {

struct EmbeddedOptions {
  std::filesystem::path dataDir;  // backend.db, device.key and the session file live here
  PasswordLimits passwordLimits = PasswordLimits::Interactive();
  bool allowTestFaults = false;
  std::chrono::seconds deviceTokenLifetime{std::chrono::minutes(10)};
  // How long a sign-in lasts, counted from the sign-in; a restart after it starts signed out.
  std::chrono::seconds sessionLifetime{std::chrono::days(30)};
  int busyTimeoutMs = 10000;
};

class EmbeddedBackend : public std::enable_shared_from_this<EmbeddedBackend> {
 public:
  // Opens the store; when it cannot be opened a console error says why, the readiness check
  // reports Other and every request fails with that reason.
  static std::shared_ptr<EmbeddedBackend> Open(EmbeddedOptions options, ExecutorsPtr executors);

  bool IsOpen() const { return store_ != nullptr; }
  const std::string& OpenError() const { return openError_; }
  const EmbeddedOptions& Options() const { return options_; }
  const ExecutorsPtr& Executors() const { return executors_; }
  TestFaults& Faults() { return faults_; }
  // Only while IsOpen().
  Store& GetStore() { return *store_; }
  AccountStore& Accounts() { return *accounts_; }
  // The device-account key; throws std::runtime_error with the reason when it could not be
  // used, which turns off device-account sign-in alone.
  const DeviceTokens& Tokens() const;

  // Runs `work` on a worker and completes the task with what it returns, or with the error it
  // throws (RequestError carries a service error; any other exception becomes one). The failure
  // text is "<what> failed: <reason>". Test faults of `kind` apply first.
  template <class T, class F>
  Task<T> Run(RequestKind kind, std::string what, ErrorSource source, F work);

  EmbeddedBackend(EmbeddedOptions options, ExecutorsPtr executors);  // use Open

 private:
  static std::string InjectedText(ErrorSource source, int code);
  void OpenDeviceTokens();

  EmbeddedOptions options_;
  ExecutorsPtr executors_;
  TestFaults faults_;
  std::string openError_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<AccountStore> accounts_;
  std::optional<DeviceTokens> tokens_;
  std::string tokensError_;
};

template <class T, class F>
Task<T> EmbeddedBackend::Run(RequestKind kind, std::string what, ErrorSource source, F work) {
  TaskSource<T> task(executors_);
  auto self = shared_from_this();
  executors_->Workers().Post([self, task, kind, what = std::move(what), source, work = std::move(work)]() mutable {
    if (auto fault = self->faults_.Take(kind)) {
      switch (fault->kind) {
        case Fault::Kind::Delay: std::this_thread::sleep_for(fault->delay); break;
        case Fault::Kind::Cancel: task.SetCanceled(); return;
        case Fault::Kind::Fail: {
          std::string text = fault->message.empty() ? InjectedText(source, fault->code) : fault->message;
          task.SetError(ServiceError::Wrap(what, MakeError(source, fault->code, std::move(text))));
          return;
        }
      }
    }
    try {
      if (!self->IsOpen()) throw std::runtime_error("the embedded backend is not available: " + self->openError_);
      if constexpr (std::is_void_v<T>) {
        work();
        task.SetResult();
      } else {
        task.SetResult(work());
      }
    } catch (const RequestError& e) {
      task.SetError(ServiceError::Wrap(what, e.Error()));
    } catch (const std::exception& e) {
      task.SetError(ServiceError::Wrap(what, MakeError(ErrorSource::Services, 0, e.what())));
    }
  });
  return task.GetTask();
}

}  // namespace services::embedded

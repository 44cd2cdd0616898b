#pragma once
// The network backend: the game server named by the settings, reached over HTTPS. Each request
// runs on a worker of the services runtime (so no frame waits for the network) and completes
// its task with the parsed answer or with the base error the embedded backend would give,
// wrapped as "<what> failed: <reason>". Every request carries the install key and, while an
// account is signed in, its session token.
//
// The backend also tracks whether the server can be reached: every request's outcome updates
// it, and asking while it is unknown or down sends a probe (at most one at a time, one a second).

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/network/ApiErrors.h"
#include "services/network/HttpsTransport.h"
#include "services/network/NetworkSession.h"
#include "services/task/Task.h"

namespace services::network {

struct NetworkOptions {
  TransportOptions transport;
  std::filesystem::path dataDir;  // install.key and the session file live here
  std::chrono::seconds sessionLifetime{std::chrono::days(30)};
};

// One call of the server's API.
struct ApiCall {
  const char* method = "POST";
  std::string path;                    // "/v1/db/read"
  nlohmann::json body = nlohmann::json::object();
  std::optional<std::string> bearer;   // the token to send; absent: the current session's
};

class NetworkBackend : public std::enable_shared_from_this<NetworkBackend> {
 public:
  static std::shared_ptr<NetworkBackend> Open(NetworkOptions options, ExecutorsPtr executors);
  NetworkBackend(NetworkOptions options, ExecutorsPtr executors);  // use Open

  const ExecutorsPtr& Executors() const { return executors_; }
  NetworkSession& Session() { return session_; }
  const NetworkOptions& Options() const { return options_; }

  // Sends the call on a worker; `parse(json answer)` makes the result of a 2xx answer and may
  // throw to say the answer is unreadable. A failure's base error is of `source`, or the
  // server's own auth or database error.
  template <class T, class Parse>
  Task<T> Run(std::string what, ErrorSource source, ApiCall call, Parse parse);

  // The answer of one call, on the calling thread (a worker).
  HttpResponse Send(const ApiCall& call);

  // Whether the server answered last time it was asked; never blocks.
  bool IsReachable();
  // Aborts requests in flight; later ones fail at once. For the runtime's shut-down.
  void Stop() { transport_.Stop(); }

 private:
  void NoteOutcome(const HttpResponse& response);
  void Probe();

  NetworkOptions options_;
  ExecutorsPtr executors_;
  HttpsTransport transport_;
  NetworkSession session_;
  std::string installKeyHeader_;  // empty when the key could not be made
  enum Reach : int { kUnknown, kUp, kDown };
  std::atomic<int> reach_{kUnknown};
  std::atomic<bool> probing_{false};
  std::atomic<int64_t> lastProbeMs_{INT64_MIN / 2};
};

template <class T, class Parse>
Task<T> NetworkBackend::Run(std::string what, ErrorSource source, ApiCall call, Parse parse) {
  TaskSource<T> task(executors_);
  auto self = shared_from_this();
  executors_->Workers().Post(
      [self, task, what = std::move(what), source, call = std::move(call), parse = std::move(parse)]() mutable {
        const HttpResponse response = self->Send(call);
        if (response.stopped) {
          task.SetCanceled();
          return;
        }
        ErrorPtr base;
        if (!response.Answered()) {
          base = UnreachableError(source, response.failure);
        } else if (response.status < 200 || response.status > 299) {
          base = ErrorFromAnswer(source, response.status, response.body);
        } else {
          try {
            nlohmann::json answer = nlohmann::json::parse(response.body);
            if constexpr (std::is_void_v<T>) {
              parse(answer);
              task.SetResult();
            } else {
              task.SetResult(parse(answer));
            }
            return;
          } catch (const std::exception& e) {
            base = UnreadableAnswerError(source, e.what());
          }
        }
        task.SetError(ServiceError::Wrap(what, std::move(base)));
      });
  return task.GetTask();
}

}  // namespace services::network

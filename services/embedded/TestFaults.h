#pragma once
// The test facility of the embedded backend: makes the next request (of one kind, or of any
// kind) fail with a given code, be cancelled, or be delayed before it runs. It works only when
// the backend was opened with test faults allowed, which no default setting does.

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace services::embedded {

enum class RequestKind {
  Any,
  Readiness,
  SignIn,
  CreateAccount,
  CredentialSignIn,
  UpdateProfile,
  DatabaseRead,
  DatabaseWrite,
  DeviceSignIn,
};

struct Fault {
  enum class Kind { Fail, Cancel, Delay };
  Kind kind = Kind::Fail;
  RequestKind target = RequestKind::Any;
  // Fail: the base error's code (an AuthError for authentication requests; the status for the
  // readiness check, which then completes with it instead of failing) and its text.
  int code = 0;
  std::string message;
  // Delay: how long the request waits on its worker before running as usual.
  std::chrono::milliseconds delay{0};

  static Fault FailWith(int code, RequestKind target = RequestKind::Any, std::string message = {});
  static Fault Cancel(RequestKind target = RequestKind::Any);
  static Fault Delay(std::chrono::milliseconds delay, RequestKind target = RequestKind::Any);
};

class TestFaults {
 public:
  explicit TestFaults(bool allowed) : allowed_(allowed) {}
  bool Allowed() const { return allowed_; }

  // Queues a fault for the next matching request; false, with a console error, when the
  // backend does not allow test faults.
  bool Inject(Fault fault);
  // The oldest queued fault that targets this kind or any kind, taken out of the queue.
  std::optional<Fault> Take(RequestKind kind);
  void Clear();

 private:
  const bool allowed_;
  std::mutex mutex_;
  std::deque<Fault> queue_;
};

}  // namespace services::embedded

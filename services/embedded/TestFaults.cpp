/*
 * Holds a mutex-guarded queue of faults: the static makers build them, Inject appends them and
 * Take removes the first one that fits a request kind. The permission flag is const, so Inject and
 * Take check it before locking.
 */
#include "services/embedded/TestFaults.h"

#include "engine/core/Log.h"

namespace services::embedded {

Fault Fault::FailWith(int code, RequestKind target, std::string message) {
  Fault f;
  f.kind = Kind::Fail;
  f.target = target;
  f.code = code;
  f.message = std::move(message);
  return f;
}

Fault Fault::Cancel(RequestKind target) {
  Fault f;
  f.kind = Kind::Cancel;
  f.target = target;
  return f;
}

Fault Fault::Delay(std::chrono::milliseconds delay, RequestKind target) {
  Fault f;
  f.kind = Kind::Delay;
  f.target = target;
  f.delay = delay;
  return f;
}

bool TestFaults::Inject(Fault fault) {
  if (!allowed_) {
    engine::Console::Error("Test faults are not allowed on this backend; the fault was ignored");
    return false;
  }
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(fault));
  return true;
}

std::optional<Fault> TestFaults::Take(RequestKind kind) {
  if (!allowed_) return std::nullopt;
  std::lock_guard lock(mutex_);
  // Scans from the oldest and leaves faults for other kinds in place: with SignIn then Any queued,
  // a DatabaseRead takes the Any.
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if (it->target == RequestKind::Any || it->target == kind) {
      Fault f = std::move(*it);
      queue_.erase(it);
      return f;
    }
  }
  return std::nullopt;
}

void TestFaults::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
}

}  // namespace services::embedded

/*
 * Answers the readiness check on a worker, posting directly because Run would turn a closed store
 * into a task error instead of the status Other.
 */
#include "services/embedded/EmbeddedReadiness.h"

namespace services::embedded {

Task<ReadinessStatus> EmbeddedReadiness::CheckAndFixAsync() {
  TaskSource<ReadinessStatus> task(backend_->Executors());
  auto backend = backend_;
  backend_->Executors()->Workers().Post([backend, task] {
    ReadinessStatus status = backend->IsOpen() ? ReadinessStatus::Available : ReadinessStatus::Other;
    if (auto fault = backend->Faults().Take(RequestKind::Readiness)) {
      if (fault->kind == Fault::Kind::Delay) {
        std::this_thread::sleep_for(fault->delay);
      } else if (fault->kind == Fault::Kind::Cancel) {
        status = ReadinessStatus::Other;
      } else {
        // The range is checked before the cast, so a code such as -1 becomes Other and not a value
        // outside the enum.
        bool known = fault->code >= 0 && fault->code <= static_cast<int>(ReadinessStatus::Other);
        status = known ? static_cast<ReadinessStatus>(fault->code) : ReadinessStatus::Other;
      }
    }
    task.SetResult(status);
  });
  return task.GetTask();
}

}  // namespace services::embedded

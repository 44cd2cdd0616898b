/*
 * Asks the server's ready endpoint on a worker and folds the outcome into Available or Other, so a
 * failed request is a status here, not a task error.
 */
#include "services/network/NetworkReadiness.h"

namespace services::network {

Task<ReadinessStatus> NetworkReadiness::CheckAndFixAsync() {
  TaskSource<ReadinessStatus> task(backend_->Executors());
  auto backend = backend_;
  backend_->Executors()->Workers().Post([backend, task] {
    const HttpResponse response = backend->Send(ApiCall{"GET", "/v1/ready", nlohmann::json::object(), std::nullopt});
    bool available = false;
    if (response.Answered() && response.status == 200) {
      // Bad JSON gives a discarded value, which is not an object; the test comes first because
      // value() throws on non-objects.
      const auto answer = nlohmann::json::parse(response.body, nullptr, /*allow_exceptions=*/false);
      available = answer.is_object() && answer.value("status", nlohmann::json()) == "Available";
    }
    task.SetResult(available ? ReadinessStatus::Available : ReadinessStatus::Other);
  });
  return task.GetTask();
}

}  // namespace services::network

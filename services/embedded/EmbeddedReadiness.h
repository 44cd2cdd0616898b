#pragma once
// The readiness check of the embedded backend: Available once its store is open, Other when
// it could not be opened. A test fault of kind Fail makes it report the fault's code (1..7;
// another code reports Other); Cancel reports Other; Delay holds it back.

#include <memory>

#include "services/client/Readiness.h"
#include "services/embedded/EmbeddedBackend.h"

namespace services::embedded {

class EmbeddedReadiness final : public ReadinessCheck {
 public:
  explicit EmbeddedReadiness(std::shared_ptr<EmbeddedBackend> backend) : backend_(std::move(backend)) {}
  Task<ReadinessStatus> CheckAndFixAsync() override;

 private:
  std::shared_ptr<EmbeddedBackend> backend_;
};

}  // namespace services::embedded

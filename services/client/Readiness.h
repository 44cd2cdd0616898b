#pragma once
// The readiness check of the hosted services: whether what they need on this device is present
// (fixing what can be fixed). Only Available counts as ready.

#include <string_view>

#include "services/task/Task.h"

namespace services {

enum class ReadinessStatus : int {
  Available = 0,
  Disabled = 1,
  Invalid = 2,
  Missing = 3,
  PermissionMissing = 4,
  UpdateRequired = 5,
  Updating = 6,
  Other = 7,
};

// "Available", "Disabled", ...; "Unknown" for a value outside 0..7.
std::string_view ReadinessStatusName(ReadinessStatus status);

class ReadinessCheck {
 public:
  virtual ~ReadinessCheck() = default;
  // Completes with the status; it does not fail.
  virtual Task<ReadinessStatus> CheckAndFixAsync() = 0;
};

}  // namespace services

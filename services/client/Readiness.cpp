/*
 * Maps each readiness status to its fixed English name for display or logs.
 */
#include "services/client/Readiness.h"

namespace services {

std::string_view ReadinessStatusName(ReadinessStatus status) {
  switch (status) {
    case ReadinessStatus::Available: return "Available";
    case ReadinessStatus::Disabled: return "Disabled";
    case ReadinessStatus::Invalid: return "Invalid";
    case ReadinessStatus::Missing: return "Missing";
    case ReadinessStatus::PermissionMissing: return "PermissionMissing";
    case ReadinessStatus::UpdateRequired: return "UpdateRequired";
    case ReadinessStatus::Updating: return "Updating";
    case ReadinessStatus::Other: return "Other";
  }
  // Reached when an integer outside the enumerators was cast to the type. A new enumerator also
  // ends up here until it gets its own case.
  return "Unknown";
}

}  // namespace services

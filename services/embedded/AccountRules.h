#pragma once
// The account rules live with the client interfaces, shared with the server.

#include "services/client/AccountRules.h"

namespace services::embedded {
using services::CheckCredentials;
using services::EmailKey;
using services::IsValidEmail;
using services::kMinPasswordLength;
}  // namespace services::embedded

#pragma once
// The password hashes live with the client interfaces, shared with the server.

#include "services/client/Passwords.h"

namespace services::embedded {
using services::HashPassword;
using services::PasswordLimits;
using services::VerifyPassword;
}  // namespace services::embedded

#pragma once
// What an authentication service checks in the texts it is given, before it looks anything up;
// shared by the embedded backend and the server.

#include <string>
#include <string_view>

#include "services/client/AuthError.h"

namespace services {

constexpr size_t kMinPasswordLength = 6;  // in characters (code points)

// None, or the first of: MissingEmail, MissingPassword, InvalidEmail; and for a new account
// WeakPassword.
AuthError CheckCredentials(std::string_view email, std::string_view password, bool newAccount);
bool IsValidEmail(std::string_view email);
// The form under which addresses are compared: ASCII letters in lower case.
std::string EmailKey(std::string_view email);

}  // namespace services

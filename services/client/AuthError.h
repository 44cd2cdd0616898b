#pragma once
// Numeric error codes of the authentication service, carried by the base error of a failed
// authentication request (ServiceError::Code() with ErrorSource::Authentication).

#include <string_view>

namespace services {

enum class AuthError : int {
  None = 0,
  Failure = 1,              // the service could not carry out the request
  InvalidCredential = 2,    // an identity token that is forged, malformed or expired
  NoSignedInUser = 3,
  EmailAlreadyInUse = 8,
  InvalidEmail = 11,
  WrongPassword = 12,
  TooManyRequests = 13,
  UserNotFound = 14,
  WeakPassword = 23,
  MissingEmail = 37,
  MissingPassword = 38,
};

// The service's wording for a code ("The email address is badly formatted.", ...).
std::string_view AuthErrorText(AuthError code);

}  // namespace services

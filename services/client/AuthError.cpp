/*
 * Turns an error code into a fixed English sentence. The views point at string literals, so they
 * stay valid for the whole run and callers need not copy them.
 */
#include "services/client/AuthError.h"

namespace services {

std::string_view AuthErrorText(AuthError code) {
  switch (code) {
    case AuthError::None: return "No error.";
    case AuthError::Failure: return "The authentication service could not carry out the request.";
    case AuthError::InvalidCredential: return "The identity token is invalid or has expired.";
    case AuthError::NoSignedInUser: return "No user is signed in.";
    case AuthError::EmailAlreadyInUse: return "The email address is already in use by another account.";
    case AuthError::InvalidEmail: return "The email address is badly formatted.";
    case AuthError::WrongPassword: return "The password is wrong.";
    case AuthError::TooManyRequests: return "Too many requests; try again later.";
    case AuthError::UserNotFound: return "There is no account with this email address.";
    // The 6 is written out here and has to follow kMinPasswordLength in AccountRules.h.
    case AuthError::WeakPassword: return "The password must be at least 6 characters long.";
    case AuthError::MissingEmail: return "An email address must be given.";
    case AuthError::MissingPassword: return "A password must be given.";
  }
  // Reached by a number that is no enumerator, such as 4 cast to AuthError.
  return "Unknown authentication error.";
}

}  // namespace services

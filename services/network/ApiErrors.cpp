/*
 * Turns the ways a server request can fail into one error type, built by MakeError.
 * ErrorFromAnswer reads the JSON body and trusts its code only when the source is "auth" or
 * "database"; other cases fall back to the general failure code under the service that was asked.
 * Text taken from the server goes through LogSafe with a length limit.
 */
#include "services/network/ApiErrors.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/LogText.h"
#include "services/client/AuthError.h"

namespace services::network {
namespace {

constexpr int kFailure = 1;  // AuthError::Failure and DatabaseError::Failure alike
constexpr size_t kMaxServerText = 300;

std::string StatusText(long status) { return "HTTP " + std::to_string(status); }

}  // namespace

ErrorPtr ErrorFromAnswer(ErrorSource asked, long status, std::string_view body) {
  // Not const: a missing member reads as null.
  nlohmann::json doc = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  // A body that is not JSON parses to a discarded value, for which is_object is false, so it ends
  // in the same general failure as a missing error object.
  nlohmann::json* error = doc.is_object() && doc.contains("error") ? &doc["error"] : nullptr;
  if (!error || !error->is_object() || !(*error)["code"].is_number_integer())
    return MakeError(asked, kFailure, "The server could not carry out the request (" + StatusText(status) + ").");
  const std::string source = (*error)["source"].is_string() ? (*error)["source"].get<std::string>() : "";
  const int code = (*error)["code"].get<int>();
  std::string message =
      (*error)["message"].is_string() ? engine::LogSafe((*error)["message"].get<std::string>(), kMaxServerText) : "";
  if (source == "auth") {
    // Only sign-in errors get a standard text for an empty message; a database error keeps it
    // empty.
    if (message.empty()) message = std::string(AuthErrorText(static_cast<AuthError>(code)));
    return MakeError(ErrorSource::Authentication, code, std::move(message));
  }
  if (source == "database") return MakeError(ErrorSource::Database, code, std::move(message));
  // The server's own code is dropped here: status 400 with message "bad path" gives "The server
  // refused the request (HTTP 400): bad path".
  std::string text = "The server refused the request (" + StatusText(status) + ")";
  if (!message.empty()) text += ": " + message;
  return MakeError(asked, kFailure, std::move(text));
}

ErrorPtr UnreachableError(ErrorSource asked, std::string_view why) {
  return MakeError(asked, kFailure, "The server could not be reached: " + engine::LogSafe(why, kMaxServerText));
}

ErrorPtr UnreadableAnswerError(ErrorSource asked, std::string_view why) {
  return MakeError(asked, kFailure, "The server's answer could not be read: " + std::string(why));
}

}  // namespace services::network

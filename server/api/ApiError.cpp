/*
 * Turns a refusal into an exception that carries its HTTP status and can write itself out as JSON.
 * The status stays out of the body except for request errors, where it doubles as the code.
 */
#include "server/api/ApiError.h"

#include <nlohmann/json.hpp>

namespace server {

ApiError ApiError::Auth(int status, services::AuthError code) {
  return ApiError(status, Source::Auth, static_cast<int>(code), std::string(services::AuthErrorText(code)));
}

ApiError ApiError::Database(int status, services::DatabaseError code, std::string message) {
  return ApiError(status, Source::Database, static_cast<int>(code), std::move(message));
}

ApiError ApiError::Denied() { return ApiError(403, Source::Database, kPermissionDenied, kPermissionDeniedText); }

ApiError ApiError::Request(int status, std::string message) {
  return ApiError(status, Source::Request, status, std::move(message));
}

std::string ApiError::Body() const {
  // Indexed by the numeric value of Source, so the order must follow that enum.
  static constexpr const char* kSources[] = {"auth", "database", "request"};
  nlohmann::json body{{"error", {{"source", kSources[static_cast<int>(source_)]}, {"code", code_}, {"message", what()}}}};
  // Invalid UTF-8 in a message becomes U+FFFD; the default handler would throw here.
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace server

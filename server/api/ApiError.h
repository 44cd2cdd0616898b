#pragma once
// A refused or failed request, answered as
// {"error":{"source":"auth"|"database"|"request","code":<int>,"message":"<text>"}}.

#include <stdexcept>
#include <string>

#include "services/client/AuthError.h"
#include "services/client/Database.h"

namespace server {

// The database code for a request the access rules refuse; the others are services::DatabaseError.
inline constexpr int kPermissionDenied = 4;
inline constexpr const char* kPermissionDeniedText = "Permission denied";

class ApiError : public std::runtime_error {
 public:
  enum class Source { Auth, Database, Request };

  ApiError(int status, Source source, int code, std::string message)
      : std::runtime_error(std::move(message)), status_(status), source_(source), code_(code) {}

  static ApiError Auth(int status, services::AuthError code);
  static ApiError Database(int status, services::DatabaseError code, std::string message);
  static ApiError Denied();
  // A malformed request (400), too large (413), too many (429), server trouble (503): the code is
  // the status.
  static ApiError Request(int status, std::string message);

  int Status() const { return status_; }
  // The JSON body.
  std::string Body() const;

 private:
  int status_;
  Source source_;
  int code_;
};

}  // namespace server

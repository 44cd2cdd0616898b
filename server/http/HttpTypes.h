#pragma once
// A request as the API sees it, once the HTTP layer has read it whole, and its answer.

#include <functional>
#include <string>

namespace server {

struct ApiRequest {
  std::string method;  // "GET", "POST"
  std::string target;  // "/v1/db/read"
  std::string body;
  std::string installKey;   // the X-Install-Key header, or ""
  std::string bearerToken;  // from "Authorization: Bearer <token>", or ""
  bool malformedAuthorization = false;  // an Authorization header of another form
  std::string peer;         // the client's address
  bool acceptsGzip = false;  // Accept-Encoding names gzip
};

struct ApiResponse {
  int status = 200;
  std::string body;  // JSON, gzip-compressed when `gzipped`
  bool gzipped = false;
};

// The handler answers through `respond`, exactly once, on any thread: at once, or later when
// what it waits for (a batch of writes) is done, without holding the thread that called it.
using Respond = std::function<void(ApiResponse)>;
using ApiHandler = std::function<void(ApiRequest, Respond)>;

}  // namespace server

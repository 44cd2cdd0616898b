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
};

struct ApiResponse {
  int status = 200;
  std::string body;  // JSON
};

using ApiHandler = std::function<ApiResponse(const ApiRequest&)>;

}  // namespace server

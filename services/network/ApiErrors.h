#pragma once
// The base error of a request to the game server that did not succeed, in the terms the game
// already knows from the embedded backend: the server's "auth" and "database" errors keep their
// codes and texts; anything else (a malformed or refused request, a server in trouble, no
// answer at all) is a Failure (code 1) of the service that was asked.
//
// The server answers a failure with a non-2xx status and
//   {"error": {"source": "auth" | "database" | "request", "code": <int>, "message": "<text>"}}

#include <string_view>

#include "services/task/ServiceError.h"

namespace services::network {

// A non-2xx answer of the server to a request made of `asked`.
ErrorPtr ErrorFromAnswer(ErrorSource asked, long status, std::string_view body);
// No answer came: the server is down, unreachable, too slow, or its certificate was refused.
ErrorPtr UnreachableError(ErrorSource asked, std::string_view why);
// A 2xx answer that does not hold what the request expects.
ErrorPtr UnreadableAnswerError(ErrorSource asked, std::string_view why);

}  // namespace services::network

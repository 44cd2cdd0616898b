/*
 * Answers the server's HTTP endpoints. Handle cuts off the query and the base path, Route picks
 * the handler by path and method, and Failure turns an exception from either step into an error
 * response. Identify resolves the installation key and session token for the endpoints that need
 * them. Route may return no answer, in which case Handle sends nothing; the write path is given
 * the responder for that.
 */
#include "server/api/Api.h"

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "server/Secrets.h"
#include "server/api/ApiError.h"
#include "server/api/JsonBody.h"
#include "server/store/Accounts.h"

namespace server {
namespace {

constexpr std::string_view kBase = "/v1/";

std::string Dump(const nlohmann::json& value) {
  // The replace handler substitutes invalid UTF-8, on which dump would throw by default.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// What a failure of the database is, said in the words of the endpoint's service.
ApiError Unavailable(const std::string& path) {
  // Expects the path without its "/v1/" base, as Failure passes it.
  if (path.starts_with("db/"))
    return ApiError::Database(503, services::DatabaseError::Failure, "The database is unavailable; try again later.");
  if (path == "ready") return ApiError::Request(503, "The database is unavailable.");
  return ApiError::Auth(503, services::AuthError::Failure);
}

ApiResponse Ok(std::string body) { return ApiResponse{200, std::move(body)}; }

}  // namespace

// The prefixes keep an installation and an account apart even if their ids were the same text.
Holders Requester::AsHolders() const {
  Holders holders;
  if (installationId) holders.installation = "i:" + *installationId;
  if (account) holders.account = "a:" + account->userId;
  return holders;
}

std::string Requester::Key() const {
  Holders holders = AsHolders();
  // The account goes before the installation; a requester with neither has an empty key.
  return holders.account ? *holders.account : holders.installation.value_or("");
}

// The later members read options_, not the moved-from parameter. Members are initialised in
// declaration order, so options_ must stay declared ahead of them.
Api::Api(PgPool& pool, ApiOptions options)
    : pool_(pool),
      options_(std::move(options)),
      leaderboard_(pool, options_.leaderboardMaxAge),
      scores_(pool, options_.scoreWriters, options_.maxScoreBatch) {}

void Api::Handle(ApiRequest request, Respond respond) {
  // Without a query, find returns npos and substr keeps the whole target.
  std::string path = request.target.substr(0, request.target.find('?'));
  std::optional<ApiResponse> answer;
  try {
    if (!path.starts_with(kBase)) throw ApiError::Request(404, "There is no such endpoint.");
    answer = Route(request, path.substr(kBase.size()), respond);
  } catch (...) {
    answer = Failure(request.method, path, std::current_exception());
  }
  // Called outside the try block, so an exception from the responder is not turned into a second
  // answer.
  if (answer) respond(std::move(*answer));
}

void Api::Stop() {
  scores_.Stop();
  leaderboard_.Stop();
}

// Rethrows the failure so the catch clauses can sort it by type. They are tried in order, so the
// one for std::exception has to stay last.
ApiResponse Api::Failure(const std::string& method, const std::string& path, std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ApiError& e) {
    return ApiResponse{e.Status(), e.Body()};
  } catch (const DatabaseUnavailable& e) {
    engine::Console::Warning(method + " " + engine::LogSafe(path, 80) + ": " + e.what());
    // substr throws if it starts past the end, so the cut is limited for a path shorter than the
    // four characters of the base.
    ApiError error = Unavailable(path.substr(std::min(path.size(), kBase.size())));
    return ApiResponse{error.Status(), error.Body()};
  } catch (const std::invalid_argument&) {
    ApiError error = ApiError::Request(400, "A text of the request holds a NUL character.");
    return ApiResponse{error.Status(), error.Body()};
  } catch (const DatabaseRefused& e) {
    // A value the database cannot hold is the request's fault; anything else is ours.
    bool badValue = e.SqlState().starts_with("22");
    // SQLSTATE class 22 covers data exceptions: 22003, a number out of range, gives 400, while
    // 23505, a duplicate key, is logged and gives 500.
    if (!badValue) engine::Console::Error(engine::LogSafe(path, 80) + ": the database refused a statement: " + e.what());
    ApiError error = badValue ? ApiError::Request(400, "A value of the request cannot be stored.")
                              : ApiError::Request(500, "The server failed to carry out the request.");
    return ApiResponse{error.Status(), error.Body()};
  } catch (const std::exception& e) {
    engine::Console::Error(engine::LogSafe(path, 80) + ": " + e.what());
    ApiError error = ApiError::Request(500, "The server failed to carry out the request.");
    return ApiResponse{error.Status(), error.Body()};
  }
}

std::optional<ApiResponse> Api::Route(const ApiRequest& request, const std::string& path, const Respond& later) {
  if (path == "ready") {
    if (request.method != "GET") throw ApiError::Request(405, "Use GET for this endpoint.");
    return Ok(Dump(Ready()));
  }
  if (path == "auth/me") {
    if (request.method != "GET") throw ApiError::Request(405, "Use GET for this endpoint.");
    return Ok(Dump(Me(Identify(request, true))));
  }
  // The GET endpoints are already dealt with, so a known path here has the wrong method and gets
  // 405; any other gets 404.
  if (request.method != "POST") {
    if (path == "auth/signin" || path == "auth/register" || path == "auth/credential" || path == "auth/display-name" ||
        path == "auth/signout" || path == "device/token" || path.starts_with("db/"))
      throw ApiError::Request(405, "Use POST for this endpoint.");
    throw ApiError::Request(404, "There is no such endpoint.");
  }
  if (path == "auth/signout") return Ok(Dump(SignOut(request)));
  // Identified without the account, so no session is looked up even if a bearer token was sent.
  if (path == "device/token") return Ok(Dump(DeviceToken(Identify(request, false))));
  nlohmann::json body;
  bool known = path == "auth/signin" || path == "auth/register" || path == "auth/credential" ||
               path == "auth/display-name" || path == "db/read" || path == "db/write" || path == "db/write-if-absent";
  // Tested before the body is parsed, so an unknown endpoint gets 404 even when its body is
  // malformed.
  if (!known) throw ApiError::Request(404, "There is no such endpoint.");
  body = ParseObject(request.body);
  if (path == "auth/signin") return Ok(Dump(SignIn(body, request.peer)));
  if (path == "auth/register") return Ok(Dump(Register(body, request.peer)));
  if (path == "auth/credential") return Ok(Dump(SignInWithCredential(body)));
  if (path == "auth/display-name") return Ok(Dump(SetDisplayName(body, Identify(request, true))));
  if (path == "db/read") return Read(body, Identify(request, true), request.acceptsGzip);
  // Only the two write paths get this far, so one comparison tells them apart.
  return Write(body, Identify(request, true), path == "db/write-if-absent", request.method, later);
}

Requester Api::Identify(const ApiRequest& request, bool withAccount) {
  Requester requester;
  requester.peer = request.peer;
  if (!request.installKey.empty()) {
    auto key = FromHex(request.installKey, 32);
    if (!key) throw ApiError::Request(400, "X-Install-Key must be 64 lowercase hexadecimal characters.");
    // The id is the hash of the 32 decoded bytes, not of their 64 hex characters.
    requester.installationId = Sha256Hex(*key);
  }
  if (request.malformedAuthorization) throw ApiError::Request(400, "Authorization must be \"Bearer <token>\".");
  // A connection is taken only when there is a token to look up. A missing token is no error here;
  // the account just stays empty.
  if (withAccount && !request.bearerToken.empty()) {
    auto conn = pool_.Acquire();
    requester.account = Accounts(*conn, options_.sessionLifetime).SessionAccount(request.bearerToken);
  }
  return requester;
}

nlohmann::json Api::Ready() {
  auto conn = pool_.Acquire();
  // Makes a real round trip to the database; a DatabaseUnavailable thrown here ends as the 503
  // worded for "ready".
  conn->Exec("SELECT 1");
  return {{"status", "Available"}};
}

}  // namespace server

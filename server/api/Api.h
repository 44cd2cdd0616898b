#pragma once
// The HTTP API (docs/server-api.md): routes a request to its endpoint and answers every
// failure with the contract's error body. Stateless: everything it keeps is in the database,
// so any number of servers can share one.

#include <chrono>
#include <exception>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/api/LeaderboardSnapshot.h"
#include "server/db/PgPool.h"
#include "server/http/HttpTypes.h"
#include "server/store/RateLimits.h"
#include "server/store/ScoreWriter.h"
#include "server/store/TreeStore.h"
#include "services/client/AuthClient.h"
#include "services/client/IdentityTokens.h"
#include "services/client/Passwords.h"

namespace server {

struct ApiOptions {
  services::PasswordLimits passwordLimits = services::PasswordLimits::Interactive();
  std::chrono::seconds sessionLifetime{30 * 24 * 3600};
  std::chrono::seconds deviceTokenLifetime{600};
  // Sign-in and registration attempts, counted together.
  RateLimit perAddress{60, 60};
  RateLimit perAccount{10, 60};
  std::chrono::milliseconds leaderboardMaxAge{250};
  // Threads that commit batches of score uploads, and the most uploads in one batch.
  size_t scoreWriters = 2;
  size_t maxScoreBatch = 1000;
};

// Who sent a request: the installation (from X-Install-Key) and the signed-in account (from the
// bearer token), each when given and valid.
struct Requester {
  std::optional<std::string> installationId;  // hex SHA-256 of the install key
  std::optional<services::Account> account;
  std::string peer;

  Holders AsHolders() const;
  // The account, else the installation, as one text; "" for neither.
  std::string Key() const;
};

class Api {
 public:
  Api(PgPool& pool, ApiOptions options);

  // Answers every request exactly once through `respond`: score uploads once their batch has
  // committed, the rest before returning.
  void Handle(ApiRequest request, Respond respond);
  // Commits the uploads still queued; call once no more requests come (they would be refused).
  void Stop();

 private:
  // The answer, or nothing when it will come through `later`; throws on failure.
  std::optional<ApiResponse> Route(const ApiRequest& request, const std::string& path, const Respond& later);
  static ApiResponse Failure(const std::string& method, const std::string& path, std::exception_ptr failure);

  // Endpoints; each returns the 200 body or throws ApiError.
  nlohmann::json Ready();
  nlohmann::json SignIn(const nlohmann::json& body, const std::string& peer);
  nlohmann::json Register(const nlohmann::json& body, const std::string& peer);
  nlohmann::json SignInWithCredential(const nlohmann::json& body);
  nlohmann::json Me(const Requester& requester);
  nlohmann::json SetDisplayName(const nlohmann::json& body, const Requester& requester);
  nlohmann::json SignOut(const ApiRequest& request);
  nlohmann::json DeviceToken(const Requester& requester);
  ApiResponse Read(const nlohmann::json& body, const Requester& requester, bool gzip);
  std::optional<ApiResponse> Write(const nlohmann::json& body, const Requester& requester, bool ifAbsent,
                                   const std::string& method, const Respond& later);

  Requester Identify(const ApiRequest& request, bool withAccount);
  void LimitAttempts(const std::string& peer, const std::string& email);
  nlohmann::json SignedIn(const services::Account& account);
  const services::IdentityTokens& DeviceTokens();

  PgPool& pool_;
  const ApiOptions options_;
  std::mutex tokensMutex_;
  std::optional<services::IdentityTokens> deviceTokens_;  // the database's key, read once
  LeaderboardSnapshot leaderboard_;
  ScoreWriter scores_;  // last: its writers answer through the members above
};

}  // namespace server

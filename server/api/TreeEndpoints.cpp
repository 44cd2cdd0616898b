// The database endpoints of the API: read once, set, write-if-absent, under the access rules.

#include "engine/core/LogText.h"
#include "server/api/AccessRules.h"
#include "server/api/Api.h"
#include "server/api/ApiError.h"
#include "server/api/JsonBody.h"
#include "services/client/DatabaseKeys.h"

namespace server {
namespace {

// PathProblem gives an empty text for a usable path; any other text becomes the message of a 400
// InvalidKey error, so callers go on only with a path that passed.
std::vector<std::string> CheckedPath(const nlohmann::json& body) {
  std::vector<std::string> path = PathMember(body);
  if (auto problem = services::PathProblem(path); !problem.empty())
    throw ApiError::Database(400, services::DatabaseError::InvalidKey, problem);
  return path;
}

std::optional<std::string> AccountId(const Requester& requester) {
  if (!requester.account) return std::nullopt;
  return requester.account->userId;
}

ApiError AlreadyExists(const std::string& path) {
  return ApiError::Database(409, services::DatabaseError::AlreadyExists,
                            "\"" + engine::LogSafe(path) + "\" already exists");
}

}  // namespace

ApiResponse Api::Read(const nlohmann::json& body, const Requester& requester, bool gzip) {
  std::vector<std::string> path = CheckedPath(body);
  if (ReadAccess(path, AccountId(requester)) == Access::Denied) throw ApiError::Denied();
  // The whole board is answered from leaderboard_, without a database connection here; a longer
  // path such as leaderboard/ann goes to the tree below. Only this answer comes ready gzipped.
  if (path.size() == 1 && path[0] == "leaderboard") {
    auto answer = leaderboard_.Get(requester.Key());
    return gzip ? ApiResponse{200, answer->gzipped, true} : ApiResponse{200, answer->plain};
  }
  std::optional<std::string> value;
  {
    // The inner block gives the connection back to the pool before the answer is built.
    auto conn = pool_.Acquire();
    value = TreeStore(*conn).Read(services::JoinPath(path));
  }
  return ApiResponse{200, ReadAnswer(value ? &*value : nullptr)};
}

std::optional<ApiResponse> Api::Write(const nlohmann::json& body, const Requester& requester, bool ifAbsent,
                                      const std::string& method, const Respond& later) {
  std::vector<std::string> path = CheckedPath(body);
  services::WriteValue value = ValueMember(body, !ifAbsent);
  Access access = WriteAccess(path, value, ifAbsent, AccountId(requester));
  Holders holders = requester.AsHolders();
  // Open needs no identity. SetScore may also go on without one, since the SQL lets anybody score
  // under "Player"; the other kinds are denied here when neither holder is known.
  bool anyHolder = holders.installation || holders.account;
  if (access == Access::Denied || (access != Access::Open && !anyHolder && access != Access::SetScore))
    throw ApiError::Denied();
  if (access == Access::SetScore) {
    ScoreWriter::Score score{path[1], std::get<int32_t>(value), holders};
    // The callback can run after Write has returned, so it keeps its own copies; name and points
    // are copied before score is moved into Submit.
    auto done = [this, name = score.name, points = score.score, key = requester.Key(), method, later](
                    std::exception_ptr failure, bool written) {
      // No failure but written false means that the score was refused, which is answered as
      // Denied. Only a stored score reaches NoteWrite.
      if (!failure && !written) failure = std::make_exception_ptr(ApiError::Denied());
      if (failure) return later(Failure(method, "/v1/db/write", failure));
      leaderboard_.NoteWrite(key, name, points);
      later(ApiResponse{200, "{}"});
    };
    scores_.Submit(std::move(score), std::move(done));
    // An empty result tells the caller that the answer comes through later.
    return std::nullopt;
  }
  const std::string joined = services::JoinPath(path);
  auto conn = pool_.Acquire();
  TreeStore tree(*conn);
  switch (access) {
    case Access::ReserveName:
      if (!tree.ReserveName(path[1], holders, ifAbsent)) throw ifAbsent ? AlreadyExists(joined) : ApiError::Denied();
      break;
    case Access::ReleaseName:
      if (!tree.ReleaseName(path[1], holders)) throw ApiError::Denied();
      break;
    case Access::ClaimName:
      // The holder must be added before the fall-through writes the path; a refusal throws first,
      // leaving the path unwritten.
      if (!tree.AddNameHolder(std::get<std::string>(value), holders)) throw ApiError::Denied();
      [[fallthrough]];
    case Access::Open:
      if (!ifAbsent) {
        tree.Set(joined, value);
      } else if (!tree.SetIfAbsent(joined, value)) {
        throw AlreadyExists(joined);
      }
      break;
    case Access::SetScore:  // answered above, once committed
    case Access::Denied: break;
  }
  return ApiResponse{200, "{}"};
}

}  // namespace server

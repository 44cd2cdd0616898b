// The database endpoints of the API: read once, set, write-if-absent, under the access rules.

#include "engine/core/LogText.h"
#include "server/api/AccessRules.h"
#include "server/api/Api.h"
#include "server/api/ApiError.h"
#include "server/api/JsonBody.h"
#include "services/client/DatabaseKeys.h"

namespace server {
namespace {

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

std::string Api::Read(const nlohmann::json& body, const Requester& requester) {
  std::vector<std::string> path = CheckedPath(body);
  if (ReadAccess(path, AccountId(requester)) == Access::Denied) throw ApiError::Denied();
  if (path.size() == 1 && path[0] == "leaderboard") {
    auto text = leaderboard_.Get(pool_, requester.Key());
    return std::string(*text == "null" ? R"({"exists":false,"value":)" : R"({"exists":true,"value":)") + *text + "}";
  }
  std::optional<std::string> value;
  {
    auto conn = pool_.Acquire();
    value = TreeStore(*conn).Read(services::JoinPath(path));
  }
  return std::string(value ? R"({"exists":true,"value":)" : R"({"exists":false,"value":)") + value.value_or("null") + "}";
}

nlohmann::json Api::Write(const nlohmann::json& body, const Requester& requester, bool ifAbsent) {
  std::vector<std::string> path = CheckedPath(body);
  services::WriteValue value = ValueMember(body, !ifAbsent);
  Access access = WriteAccess(path, value, ifAbsent, AccountId(requester));
  Holders holders = requester.AsHolders();
  bool anyHolder = holders.installation || holders.account;
  if (access == Access::Denied || (access != Access::Open && !anyHolder && access != Access::SetScore))
    throw ApiError::Denied();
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
    case Access::SetScore:
      if (!tree.SetScore(path[1], std::get<int32_t>(value), holders)) throw ApiError::Denied();
      leaderboard_.NoteWrite(requester.Key());
      break;
    case Access::ClaimName:
      if (!tree.AddNameHolder(std::get<std::string>(value), holders)) throw ApiError::Denied();
      [[fallthrough]];
    case Access::Open:
      if (!ifAbsent) {
        tree.Set(joined, value);
      } else if (!tree.SetIfAbsent(joined, value)) {
        throw AlreadyExists(joined);
      }
      break;
    case Access::Denied: break;
  }
  return nlohmann::json::object();
}

}  // namespace server

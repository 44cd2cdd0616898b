/*
 * Sorts a request into an Access value by its path segments, the kind of value written and the
 * signed-in account. Both functions test the shared nodes first and the account's own record last;
 * a path that fits none of them is denied.
 */
#include "server/api/AccessRules.h"

namespace server {
namespace {

bool OwnRecord(const std::vector<std::string>& path, const std::optional<std::string>& account) {
  // A bare "users" path is too short to pass, so no account reaches the node above all the
  // records.
  return path.size() >= 2 && path[0] == "users" && account && path[1] == *account;
}

}  // namespace

Access ReadAccess(const std::vector<std::string>& path, const std::optional<std::string>& account) {
  if (path.empty()) return Access::Denied;
  if (path[0] == "leaderboard") return Access::Open;
  if (path[0] == "usernames" && path.size() >= 2) return Access::Open;
  return OwnRecord(path, account) ? Access::Open : Access::Denied;
}

Access WriteAccess(const std::vector<std::string>& path, const services::WriteValue& value, bool ifAbsent,
                   const std::optional<std::string>& account) {
  const auto* text = std::get_if<std::string>(&value);
  const bool isNull = std::holds_alternative<std::monostate>(value);
  if (path.size() == 2 && path[0] == "usernames") {
    if (text && text->empty()) return Access::ReserveName;
    // Only a plain write of null releases a name; null sent as write-if-absent is denied, as is
    // non-empty text.
    return isNull && !ifAbsent ? Access::ReleaseName : Access::Denied;
  }
  if (path.size() == 3 && path[0] == "leaderboard" && path[2] == "score")
    return std::holds_alternative<int32_t>(value) && !ifAbsent ? Access::SetScore : Access::Denied;
  if (!OwnRecord(path, account)) return Access::Denied;
  if (path.size() == 3 && path[2] == "username" && text) return Access::ClaimName;
  return Access::Open;
}

}  // namespace server

#pragma once
// Who may read and write what in the shared tree. Only three top-level nodes are reachable:
//   usernames/<name>        anyone reads; "" reserves the name for the writer (its account, else
//                           its installation), again by the same holder is a no-op; null frees
//                           it, only by its holder; nothing else is written there
//   leaderboard[/...]       anyone reads; leaderboard/<name>/score takes a 32-bit integer from a
//                           holder of usernames/<name>, or from anyone for the shared "Player"
//   users/<uid>[/...]       only the account <uid> reads and writes; its "username" must be a
//                           name it holds, and makes the account a holder of that name too
// Everything else is refused. Account e-mails and password hashes are not in the tree at all.
// The rules decide from the path and value alone; the holder checks run in the database.

#include <optional>
#include <string>
#include <vector>

#include "services/client/Database.h"

namespace server {

enum class Access {
  Denied,
  Open,         // read, or write as asked
  ReserveName,  // usernames/<name> = ""
  ReleaseName,  // usernames/<name> = null
  ClaimName,    // users/<own uid>/username = text
  SetScore,     // leaderboard/<name>/score = integer
};

// `account` is the signed-in account's id, if any.
Access ReadAccess(const std::vector<std::string>& path, const std::optional<std::string>& account);
Access WriteAccess(const std::vector<std::string>& path, const services::WriteValue& value, bool ifAbsent,
                   const std::optional<std::string>& account);

}  // namespace server

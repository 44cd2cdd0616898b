#pragma once
// The shared JSON tree in PostgreSQL (table tree_leaves: one row per leaf, by path). Paths are
// checked by the caller (keys valid, access allowed).

#include <optional>
#include <string>
#include <vector>

#include "server/db/PgConnection.h"
#include "services/client/Database.h"

namespace server {

// Who makes a request, as the owner columns name them: "i:<installation id>", "a:<account id>".
struct Holders {
  PgParam installation;
  PgParam account;
};

// A leaderboard entry: leaderboard/<name>/score.
struct ScoreRow {
  std::string name;
  int32_t score = 0;
};

class TreeStore {
 public:
  explicit TreeStore(PgConnection& conn) : conn_(conn) {}

  // The node at the path as JSON text, or nothing when there is none. Written straight from the
  // rows: a read of the whole leaderboard builds no tree.
  std::optional<std::string> Read(const std::string& path);
  // The leaderboard's entries in the order of their paths, when it holds nothing but integer
  // scores; nothing when it holds anything else.
  std::optional<std::vector<ScoreRow>> ReadScores();
  void Set(const std::string& path, const services::WriteValue& value);
  // False when a node is there; nothing is written then.
  bool SetIfAbsent(const std::string& path, const services::WriteValue& value);

  // usernames/<name> = "" for `holders` (recorded under the account, else the installation).
  // False when another holds it (or, when `ifAbsent`, when it is held at all).
  bool ReserveName(const std::string& name, const Holders& holders, bool ifAbsent);
  // Deletes usernames/<name>; false when it is there and held by another.
  bool ReleaseName(const std::string& name, const Holders& holders);
  // Makes the account a holder of a name the requester holds; false when it does not hold it.
  bool AddNameHolder(const std::string& name, const Holders& holders);

 private:
  PgConnection& conn_;
};

}  // namespace server

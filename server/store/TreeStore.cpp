#include "server/store/TreeStore.h"

#include <charconv>

#include "services/client/DatabaseKeys.h"

namespace server {
namespace {

std::vector<PgParam> ValueParams(const std::string& path, const services::WriteValue& value) {
  PgParam text, integer;
  if (const auto* t = std::get_if<std::string>(&value)) text = *t;
  if (const auto* i = std::get_if<int32_t>(&value)) integer = std::to_string(*i);
  return {path, text, integer};
}

nlohmann::json LeafValue(const PgResult& rows, int row) {
  if (!rows.IsNull(row, 2)) return rows.Integer(row, 2);
  return std::string(rows.Text(row, 1));
}

}  // namespace

std::optional<nlohmann::json> TreeStore::Read(const std::string& path) {
  PgResult rows = conn_.Exec(
      "SELECT path, text_value, int_value FROM tree_leaves "
      "WHERE path = $1 OR (path > $1 || '/' AND path < $1 || '0') ORDER BY path",
      {path});
  if (rows.Rows() == 0) return std::nullopt;
  if (rows.Rows() == 1 && rows.Text(0, 0) == path) return LeafValue(rows, 0);
  nlohmann::json root = nlohmann::json::object();
  for (int row = 0; row < rows.Rows(); ++row) {
    std::string_view relative = rows.Text(row, 0).substr(path.size() + 1);
    nlohmann::json* node = &root;
    std::vector<std::string> keys = services::SplitPath(relative);
    for (size_t k = 0; k + 1 < keys.size(); ++k) node = &(*node)[keys[k]];
    (*node)[keys.back()] = LeafValue(rows, row);
  }
  return root;
}

void TreeStore::Set(const std::string& path, const services::WriteValue& value) {
  conn_.Exec("SELECT mv_tree_set($1, $2, $3::integer)", ValueParams(path, value));
}

bool TreeStore::SetIfAbsent(const std::string& path, const services::WriteValue& value) {
  return conn_.Exec("SELECT mv_tree_set_if_absent($1, $2, $3::integer)", ValueParams(path, value)).Bool(0, 0);
}

bool TreeStore::ReserveName(const std::string& name, const Holders& holders, bool ifAbsent) {
  const PgParam& owner = holders.account ? holders.account : holders.installation;
  if (ifAbsent)
    return conn_.Exec("INSERT INTO tree_leaves(path, text_value, owner) VALUES ('usernames/' || $1, '', $2) "
                      "ON CONFLICT (path) DO NOTHING RETURNING 1",
                      {name, owner})
               .Rows() == 1;
  return conn_.Exec("INSERT INTO tree_leaves(path, text_value, owner) VALUES ('usernames/' || $1, '', $2) "
                    "ON CONFLICT (path) DO UPDATE SET text_value = '' "
                    "WHERE tree_leaves.owner IN ($3, $4) OR tree_leaves.owner_account IN ($3, $4) RETURNING 1",
                    {name, owner, holders.installation, holders.account})
             .Rows() == 1;
}

bool TreeStore::ReleaseName(const std::string& name, const Holders& holders) {
  PgResult r = conn_.Exec(
      "WITH gone AS (DELETE FROM tree_leaves WHERE path = 'usernames/' || $1 "
      "AND (owner IN ($2, $3) OR owner_account IN ($2, $3)) RETURNING 1) "
      "SELECT EXISTS (SELECT 1 FROM gone) OR NOT EXISTS (SELECT 1 FROM tree_leaves WHERE path = 'usernames/' || $1)",
      {name, holders.installation, holders.account});
  return r.Bool(0, 0);
}

bool TreeStore::AddNameHolder(const std::string& name, const Holders& holders) {
  return conn_.Exec("UPDATE tree_leaves SET owner_account = $3 WHERE path = 'usernames/' || $1 "
                    "AND (owner IN ($2, $3) OR owner_account IN ($2, $3)) RETURNING 1",
                    {name, holders.installation, holders.account})
             .Rows() == 1;
}

bool TreeStore::SetScore(const std::string& name, int32_t score, const Holders& holders) {
  return conn_.Exec("SELECT mv_set_score($1, $2::integer, $3, $4)",
                    {name, std::to_string(score), holders.installation, holders.account})
      .Bool(0, 0);
}

}  // namespace server

/*
 * Stores a tree as one row per leaf, keyed by its full path, and turns rows back into JSON or
 * score lists. Read and ReadScores fetch a node's leaves as one range of sorted paths. Set and
 * SetIfAbsent leave the writing to database functions. The name methods work on leaves under
 * usernames/ and check the holders inside the SQL statement itself, so no other server can slip in
 * between check and change.
 */
#include "server/store/TreeStore.h"

#include <charconv>

#include "server/store/JsonText.h"

namespace server {
namespace {

// Fills the parameter that matches the value's type and leaves the other null; with neither type
// held, both stay null.
std::vector<PgParam> ValueParams(const std::string& path, const services::WriteValue& value) {
  PgParam text, integer;
  if (const auto* t = std::get_if<std::string>(&value)) text = *t;
  if (const auto* i = std::get_if<int32_t>(&value)) integer = std::to_string(*i);
  return {path, text, integer};
}

// Expects the text in column 1 and the integer in column 2. A non-null integer wins and is written
// without quotes.
void AppendLeaf(std::string& out, const PgResult& rows, int row) {
  if (!rows.IsNull(row, 2)) out += rows.Text(row, 2);
  else AppendJsonString(out, rows.Text(row, 1));
}

}  // namespace

// '0' is the byte right after '/', so the range holds exactly the paths that begin with the node's
// path and a slash. For "a" it takes in "a/b" but not "a-b" or "ab". This relies on paths
// comparing in byte order.
std::optional<std::string> TreeStore::Read(const std::string& path) {
  PgResult rows = conn_.Exec(
      "SELECT path, text_value, int_value FROM tree_leaves "
      "WHERE path = $1 OR (path > $1 || '/' AND path < $1 || '0') ORDER BY path",
      {path});
  if (rows.Rows() == 0) return std::nullopt;
  std::string out;
  if (rows.Rows() == 1 && rows.Text(0, 0) == path) {
    AppendLeaf(out, rows, 0);
    return out;
  }
  // Rows come in byte order of their paths, so each object's rows are one run: objects open and
  // close as the keys of one row part from the last's.
  out.reserve(static_cast<size_t>(rows.Rows()) * 32);
  out += '{';
  // These views point into `rows`, which must outlive them.
  std::vector<std::string_view> open;  // the objects entered, below the node read
  std::vector<std::string_view> keys;
  for (int row = 0; row < rows.Rows(); ++row) {
    std::string_view relative = rows.Text(row, 0).substr(path.size() + 1);
    keys.clear();
    for (size_t start = 0;;) {
      size_t end = relative.find('/', start);
      // For the last key `end` is npos, and substr stops at the end of the text.
      keys.push_back(relative.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    // Counts the open objects this row shares, leaving out its last key, which names a leaf.
    // Reading "a" with a/b/c=1, a/b/d=2 and a/e=3: the second row shares "b" and adds only a comma
    // and its leaf; the third shares nothing, so "b" is closed first. The result is
    // {"b":{"c":1,"d":2},"e":3}.
    size_t common = 0;
    while (common < open.size() && common + 1 < keys.size() && open[common] == keys[common]) ++common;
    for (size_t k = open.size(); k > common; --k) out += '}';
    open.resize(common);
    if (row > 0) out += ',';
    for (size_t k = common; k + 1 < keys.size(); ++k) {
      AppendJsonString(out, keys[k]);
      out += ":{";
      open.push_back(keys[k]);
    }
    AppendJsonString(out, keys.back());
    out += ':';
    AppendLeaf(out, rows, row);
  }
  // Closes the objects still open, plus the outermost one.
  out.append(open.size() + 1, '}');
  return out;
}

// Gives a list only if every row is an integer at leaderboard/<name>/score; one row of another
// shape makes the whole result nullopt. With no rows the list is empty, not nullopt.
std::optional<std::vector<ScoreRow>> TreeStore::ReadScores() {
  PgResult rows = conn_.Exec(
      "SELECT path, int_value FROM tree_leaves "
      "WHERE path = 'leaderboard' OR (path > 'leaderboard/' AND path < 'leaderboard0') ORDER BY path");
  constexpr std::string_view kPrefix = "leaderboard/", kLeaf = "/score";
  std::vector<ScoreRow> scores;
  scores.reserve(static_cast<size_t>(rows.Rows()));
  for (int row = 0; row < rows.Rows(); ++row) {
    std::string_view path = rows.Text(row, 0);
    // The size test rejects "leaderboard/score", where prefix and suffix share a slash: 17
    // characters against 12 + 6. Without it the name's length below would wrap around.
    if (rows.IsNull(row, 1) || !path.starts_with(kPrefix) || !path.ends_with(kLeaf) ||
        path.size() <= kPrefix.size() + kLeaf.size())
      return std::nullopt;
    std::string_view name = path.substr(kPrefix.size(), path.size() - kPrefix.size() - kLeaf.size());
    if (name.find('/') != std::string_view::npos) return std::nullopt;
    std::string_view text = rows.Text(row, 1);
    int32_t score = 0;
    std::from_chars(text.data(), text.data() + text.size(), score);
    scores.push_back({std::string(name), score});
  }
  return scores;
}

void TreeStore::Set(const std::string& path, const services::WriteValue& value) {
  conn_.Exec("SELECT mv_tree_set($1, $2, $3::integer)", ValueParams(path, value));
}

bool TreeStore::SetIfAbsent(const std::string& path, const services::WriteValue& value) {
  return conn_.Exec("SELECT mv_tree_set_if_absent($1, $2, $3::integer)", ValueParams(path, value)).Bool(0, 0);
}

// A new name belongs to the account if there is one, otherwise to the installation. Without
// `ifAbsent`, a name already held by either holder also succeeds and keeps its owner. Under
// another holder the update's WHERE fails, no row returns and the result is false. A null holder
// matches nothing in the IN lists.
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

// True when the name was deleted here or did not exist; false when someone else holds it. Both
// halves are needed: the outer SELECT sees the table as it was before the DELETE, so a name just
// removed still looks present to NOT EXISTS.
bool TreeStore::ReleaseName(const std::string& name, const Holders& holders) {
  PgResult r = conn_.Exec(
      "WITH gone AS (DELETE FROM tree_leaves WHERE path = 'usernames/' || $1 "
      "AND (owner IN ($2, $3) OR owner_account IN ($2, $3)) RETURNING 1) "
      "SELECT EXISTS (SELECT 1 FROM gone) OR NOT EXISTS (SELECT 1 FROM tree_leaves WHERE path = 'usernames/' || $1)",
      {name, holders.installation, holders.account});
  return r.Bool(0, 0);
}

// Links the account to a name that the installation or the account already holds, leaving `owner`
// as it is, so both can use the name afterwards. False when the name is missing or held by others.
bool TreeStore::AddNameHolder(const std::string& name, const Holders& holders) {
  return conn_.Exec("UPDATE tree_leaves SET owner_account = $3 WHERE path = 'usernames/' || $1 "
                    "AND (owner IN ($2, $3) OR owner_account IN ($2, $3)) RETURNING 1",
                    {name, holders.installation, holders.account})
             .Rows() == 1;
}

}  // namespace server

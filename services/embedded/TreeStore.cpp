#include "services/embedded/TreeStore.h"

#include <stdexcept>

#include "services/client/DatabaseKeys.h"

namespace services::embedded {
namespace {

// Every path strictly below `path` lies in ("<path>/", "<path>0"): '0' follows '/' in ASCII.
std::string SubtreeLow(const std::string& path) { return path + "/"; }
std::string SubtreeHigh(const std::string& path) { return path + "0"; }

nlohmann::json LeafValue(const Statement& s, int column) {
  if (s.IsInteger(column)) return s.Int(column);
  return s.Text(column);
}

void Insert(nlohmann::json& root, std::string_view relative, nlohmann::json value) {
  nlohmann::json* node = &root;
  size_t start = 0;
  for (;;) {
    size_t slash = relative.find('/', start);
    std::string key(relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (!node->is_object()) *node = nlohmann::json::object();
    if (slash == std::string_view::npos) {
      (*node)[key] = std::move(value);
      return;
    }
    node = &(*node)[key];
    start = slash + 1;
  }
}

}  // namespace

nlohmann::json TreeStore::Read(Connection& c, const std::vector<std::string>& path) {
  const std::string full = JoinPath(path);
  Transaction t(c, Transaction::Mode::Read);
  nlohmann::json out;  // null: no node
  if (!full.empty()) {
    auto leaf = c.Prepare("SELECT value FROM nodes WHERE path = ?1");
    leaf.Bind(1, full);
    if (leaf.Step()) return LeafValue(leaf, 0);
    auto rows = c.Prepare("SELECT path, value FROM nodes WHERE path > ?1 AND path < ?2");
    rows.Bind(1, SubtreeLow(full)).Bind(2, SubtreeHigh(full));
    while (rows.Step()) Insert(out, std::string_view(rows.Text(0)).substr(full.size() + 1), LeafValue(rows, 1));
  } else {
    auto rows = c.Prepare("SELECT path, value FROM nodes");
    while (rows.Step()) Insert(out, rows.Text(0), LeafValue(rows, 1));
  }
  return out;
}

void TreeStore::Write(Connection& c, const std::vector<std::string>& path, const WriteValue& value) {
  if (path.empty()) throw std::invalid_argument("the root of the tree cannot be written as a whole");
  const std::string full = JoinPath(path);
  Transaction t(c, Transaction::Mode::Write);
  c.Prepare("DELETE FROM nodes WHERE path = ?1").Bind(1, full).Run();
  c.Prepare("DELETE FROM nodes WHERE path > ?1 AND path < ?2").Bind(1, SubtreeLow(full)).Bind(2, SubtreeHigh(full)).Run();
  // A leaf above the new node turns into the object that holds it.
  std::string ancestor;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    if (i) ancestor += '/';
    ancestor += path[i];
    c.Prepare("DELETE FROM nodes WHERE path = ?1").Bind(1, ancestor).Run();
  }
  if (auto* text = std::get_if<std::string>(&value)) {
    c.Prepare("INSERT INTO nodes(path, value) VALUES(?1, ?2)").Bind(1, full).Bind(2, *text).Run();
  } else if (auto* number = std::get_if<int32_t>(&value)) {
    c.Prepare("INSERT INTO nodes(path, value) VALUES(?1, ?2)").Bind(1, full).Bind(2, int64_t{*number}).Run();
  }
  t.Commit();
}

}  // namespace services::embedded

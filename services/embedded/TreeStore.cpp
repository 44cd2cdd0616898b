/*
 * Reads and replaces nodes of a tree stored as one row per leaf, finding a subtree by a range over
 * the path keys. Write keeps the rule that no stored path lies below another stored path, and Read
 * relies on it to stop at an exact match. Each runs inside one transaction, so its several
 * statements work on one state of the tree.
 */
#include "services/embedded/TreeStore.h"

#include <stdexcept>

#include "services/client/DatabaseKeys.h"

namespace services::embedded {
namespace {

// Every path strictly below `path` lies in ("<path>/", "<path>0"): '0' follows '/' in ASCII.
std::string SubtreeLow(const std::string& path) { return path + "/"; }
// For "a/b" the range runs from "a/b/" to "a/b0": "a/b/c" is inside, while the siblings "a/b-x"
// and "a/bc" sort before and after it.
std::string SubtreeHigh(const std::string& path) { return path + "0"; }

// Adds the leaf of the row's value column to the tree under `path`.
void AddLeaf(DataTree::Builder& tree, std::string_view path, const Statement& s, int column) {
  if (s.IsInteger(column))
    tree.AddInteger(path, s.Int(column));
  else
    tree.AddText(path, s.TextView(column));
}

}  // namespace

std::shared_ptr<const DataTree> TreeStore::Read(Connection& c, const std::vector<std::string>& path,
                                                ReadSizeHints& hints) {
  const std::string full = JoinPath(path);
  Transaction t(c, Transaction::Mode::Read);
  DataTree::Builder builder(path.empty() ? std::string_view() : std::string_view(path.back()));
  if (!full.empty()) {
    auto leaf = c.Prepare("SELECT value FROM nodes WHERE path = ?1");
    leaf.Bind(1, full);
    if (leaf.Step()) {
      AddLeaf(builder, {}, leaf, 0);
      return builder.Finish();
    }
  }
  ReadSizeHints::Size expected = hints.For(full);
  // A little over: the node may have grown since.
  if (expected.nodes) builder.Reserve(expected.nodes * 17 / 16, expected.textBytes * 17 / 16);
  if (!full.empty()) {
    // The node's own path and slash are cut off each row: reading "a/b", the row "a/b/c/d" is
    // added as "c/d".
    auto rows = c.Prepare("SELECT path, value FROM nodes WHERE path > ?1 AND path < ?2");
    rows.Bind(1, SubtreeLow(full)).Bind(2, SubtreeHigh(full));
    while (rows.Step()) AddLeaf(builder, rows.TextView(0).substr(full.size() + 1), rows, 1);
  } else {
    auto rows = c.Prepare("SELECT path, value FROM nodes");
    while (rows.Step()) AddLeaf(builder, rows.TextView(0), rows, 1);
  }
  auto tree = builder.Finish();
  hints.Remember(full, tree ? ReadSizeHints::Size{tree->NodeCount(), tree->TextBytes()} : ReadSizeHints::Size{});
  return tree;
}

bool TreeStore::Write(Connection& c, const std::vector<std::string>& path, const WriteValue& value, bool onlyIfAbsent) {
  if (path.empty()) throw std::invalid_argument("the root of the tree cannot be written as a whole");
  const std::string full = JoinPath(path);
  Transaction t(c, Transaction::Mode::Write);
  if (onlyIfAbsent) {
    // Two checks are needed because an object has no row of its own and shows only through its
    // descendants.
    if (c.Prepare("SELECT 1 FROM nodes WHERE path = ?1").Bind(1, full).Step()) return false;
    auto below = c.Prepare("SELECT 1 FROM nodes WHERE path > ?1 AND path < ?2 LIMIT 1");
    if (below.Bind(1, SubtreeLow(full)).Bind(2, SubtreeHigh(full)).Step()) return false;
  }
  // The old node may be a leaf or an object, so both forms are cleared; this also frees the
  // primary key for the insert below.
  c.Prepare("DELETE FROM nodes WHERE path = ?1").Bind(1, full).Run();
  c.Prepare("DELETE FROM nodes WHERE path > ?1 AND path < ?2").Bind(1, SubtreeLow(full)).Bind(2, SubtreeHigh(full)).Run();
  // A leaf above the new node turns into the object that holds it.
  std::string ancestor;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    if (i) ancestor += '/';
    ancestor += path[i];
    c.Prepare("DELETE FROM nodes WHERE path = ?1").Bind(1, ancestor).Run();
  }
  // A std::monostate value matches neither branch, so the deletes above are the whole change.
  if (auto* text = std::get_if<std::string>(&value)) {
    c.Prepare("INSERT INTO nodes(path, value) VALUES(?1, ?2)").Bind(1, full).Bind(2, *text).Run();
  } else if (auto* number = std::get_if<int32_t>(&value)) {
    c.Prepare("INSERT INTO nodes(path, value) VALUES(?1, ?2)").Bind(1, full).Bind(2, int64_t{*number}).Run();
  }
  t.Commit();
  return true;
}

}  // namespace services::embedded

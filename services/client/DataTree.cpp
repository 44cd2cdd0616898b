/*
 * Builds and reads a JSON tree stored as one depth-first array, where each node's subtreeEnd lets
 * a walk jump from a child to its next sibling. Leaves go in by path: NodeAt reuses the part
 * shared with the previous path, creates the rest, and the Add methods then fill in the value.
 * Finish closes the nodes still open and sorts the children of parents noted as out of order.
 * Until then the ends of open nodes are not set, so the tree cannot be walked while leaves are
 * being added.
 */
#include "services/client/DataTree.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace services {

// A linear scan over the children that does not stop at a match; if two share a key, the first
// wins.
uint32_t DataTree::Find(uint32_t parent, std::string_view key) const {
  uint32_t found = kNone;
  ForEachChild(parent, [&](uint32_t child) {
    if (found == kNone && KeyOf(child) == key) found = child;
  });
  return found;
}

nlohmann::json DataTree::ToJson(uint32_t node) const {
  const Node& n = nodes_[node];
  switch (n.kind) {
    case Kind::Text: return std::string(TextOf(node));
    case Kind::Integer: return n.integer;
    // Exceptions are turned off, so text that does not parse gives a discarded value instead of a
    // throw.
    case Kind::Other: return nlohmann::json::parse(TextOf(node), nullptr, false);
    case Kind::Object: break;
  }
  nlohmann::json object = nlohmann::json::object();
  ForEachChild(node, [&](uint32_t child) { object[std::string(KeyOf(child))] = ToJson(child); });
  return object;
}

namespace {

// Adds `value` under the builder's node at `path` (every leaf of an object, depth first).
void AddJson(DataTree::Builder& builder, std::string& path, const nlohmann::json& value) {
  // An empty object adds no leaf and so leaves no node, just like a null.
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      size_t mark = path.size();
      if (!path.empty()) path += '/';
      path += it.key();
      AddJson(builder, path, it.value());
      // Cuts the path back to this object's own before the next key is added.
      path.resize(mark);
    }
  } else if (value.is_string()) {
    builder.AddText(path, value.get_ref<const std::string&>());
  } else if (value.is_number_integer() &&
             (!value.is_number_unsigned() || value.get<uint64_t>() <= uint64_t{std::numeric_limits<int64_t>::max()})) {
    // Unsigned values above the int64_t maximum, from 9223372036854775808 on, would not fit and
    // are kept as JSON text below.
    builder.AddInteger(path, value.get<int64_t>());
  } else if (!value.is_null()) {
    builder.AddOther(path, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

}  // namespace

std::shared_ptr<const DataTree> DataTree::FromJson(std::string_view key, const nlohmann::json& value) {
  Builder builder(key);
  std::string path;
  AddJson(builder, path, value);
  return builder.Finish();
}

DataTree::Builder::Builder(std::string_view rootKey) : tree_(std::make_shared<DataTree>()) {
  Node& root = tree_->nodes_.emplace_back();
  root.keyOffset = Append(rootKey);
  root.keyLength = static_cast<uint32_t>(rootKey.size());
  open_.push_back(0);
}

void DataTree::Builder::Reserve(size_t nodes, size_t textBytes) {
  tree_->nodes_.reserve(nodes);
  tree_->text_.reserve(textBytes);
}

uint32_t DataTree::Builder::Append(std::string_view text) {
  std::string& buffer = tree_->text_;
  // Offsets are 32 bits wide and a key's length has 30 bits, so larger input must fail here rather
  // than be cut short by the casts.
  if (text.size() > kMaxTextLength || buffer.size() + text.size() > std::numeric_limits<uint32_t>::max())
    throw std::length_error("a database read holds more text than it can keep");
  auto offset = static_cast<uint32_t>(buffer.size());
  buffer += text;
  return offset;
}

// Returns the node at the path, creating what is missing. After "a/score" the array is root 0, a
// 1, score 2 and open_ is {0, 1, 2}. For "b/score", b differs from a, so nodes 1 and 2 end at 3, b
// becomes 3 and its score 4, and open_ is {0, 3, 4}.
uint32_t DataTree::Builder::NodeAt(std::string_view path) {
  empty_ = false;
  if (path.empty()) return 0;
  auto& nodes = tree_->nodes_;
  // The path shares a prefix with the last one; below it, every node is new and closes the
  // last path's node at its depth. A new key equal to that node's (the "score" of the entry
  // before) shares its text.
  size_t depth = 1, kept = open_.size();
  bool branched = false;
  for (size_t start = 0;;) {
    size_t slash = path.find('/', start);
    std::string_view key = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    uint32_t before = depth < kept ? open_[depth] : kNone;
    // With no earlier node at this depth the key counts as later, so a node is made without
    // marking its parent unsorted.
    int order = before == kNone ? 1 : key.compare(tree_->KeyOf(before));
    if (branched || order != 0) {
      uint32_t parent = open_[depth - 1];
      if (!branched) {
        branched = true;
        for (size_t d = depth; d < kept; ++d) nodes[open_[d]].subtreeEnd = static_cast<uint32_t>(nodes.size());
        // Comparing with the previous sibling alone is enough: children that are out of order have
        // at least one neighbouring pair that descends, as c, b does in a, c, b, d.
        if (order < 0) unsorted_.push_back(parent);
      }
      auto index = static_cast<uint32_t>(nodes.size());
      uint32_t offset = order == 0 ? nodes[before].keyOffset : Append(key);
      Node& node = nodes.emplace_back();
      node.keyOffset = offset;
      node.keyLength = static_cast<uint32_t>(key.size());
      // Taken only after emplace_back, which may move the array and would leave an earlier
      // reference dangling.
      Node& p = nodes[parent];
      p.kind = Kind::Object;  // a leaf that turns out to have children is an object
      ++p.childCount;
      if (depth < open_.size())
        open_[depth] = index;
      else
        open_.push_back(index);
    }
    ++depth;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // Drops deeper entries of the last path: "d" after "a/b/c" cuts open_ from 4 to 2. Without a
  // branch the path lies on the last one, whose nodes are still open and must stay.
  if (branched) open_.resize(depth);
  return open_[depth - 1];
}

void DataTree::Builder::SetText(std::string_view path, std::string_view text, Kind kind) {
  uint32_t node = NodeAt(path);
  // This happens when "a" arrives right after "a/b"; in the reverse order NodeAt turns the leaf
  // into an object, so children win either way.
  if (tree_->nodes_[node].childCount) return;  // an object keeps its children
  uint32_t offset = Append(text);
  Node& n = tree_->nodes_[node];
  n.kind = kind;
  n.text = {offset, static_cast<uint32_t>(text.size())};
}

void DataTree::Builder::AddText(std::string_view path, std::string_view text) { SetText(path, text, Kind::Text); }

void DataTree::Builder::AddOther(std::string_view path, std::string_view json) { SetText(path, json, Kind::Other); }

void DataTree::Builder::AddInteger(std::string_view path, int64_t value) {
  Node& n = tree_->nodes_[NodeAt(path)];
  if (n.childCount) return;
  n.kind = Kind::Integer;
  n.integer = value;
}

void DataTree::Builder::PutChildrenInKeyOrder(uint32_t parent) {
  auto& nodes = tree_->nodes_;
  struct Span {
    uint32_t begin, end;
  };
  // For "ab-c/x" then "ab/x" under the root, the spans are {1, 3} and {3, 5}. Sorting puts ab
  // first: its end becomes 5 - 3 + 1 = 3, and that of ab-c 3 - 1 + 3 = 5.
  std::vector<Span> spans;
  tree_->ForEachChild(parent, [&](uint32_t child) { spans.push_back({child, nodes[child].subtreeEnd}); });
  std::stable_sort(spans.begin(), spans.end(),
                   [this](const Span& a, const Span& b) { return tree_->KeyOf(a.begin) < tree_->KeyOf(b.begin); });
  // Each child's subtree moves as a block; the ends inside it move with it.
  std::vector<Node> reordered;
  // Blocks are gathered in a separate array, since copying in place would overwrite spans not yet
  // read.
  reordered.reserve(nodes[parent].subtreeEnd - parent - 1);
  for (const Span& span : spans) {
    auto to = static_cast<uint32_t>(parent + 1 + reordered.size());
    for (uint32_t i = span.begin; i < span.end; ++i) {
      Node& moved = reordered.emplace_back(nodes[i]);
      moved.subtreeEnd = moved.subtreeEnd - span.begin + to;
    }
  }
  // The same number of nodes goes back, so the ends of the parent and its ancestors still hold.
  std::copy(reordered.begin(), reordered.end(), nodes.begin() + parent + 1);
}

std::shared_ptr<const DataTree> DataTree::Builder::Finish() {
  if (empty_) return nullptr;
  auto& nodes = tree_->nodes_;
  // Nodes that left open_ got their end in NodeAt; the ones still on the last path run to the end
  // of the array.
  for (uint32_t node : open_) nodes[node].subtreeEnd = static_cast<uint32_t>(nodes.size());
  // Paths sort differently from keys where a key is a prefix of a sibling's followed there by a
  // character below '/' ("ab-c/x" before "ab/x"). Later parents first: reordering one moves
  // only nodes after it.
  std::sort(unsorted_.begin(), unsorted_.end());
  unsorted_.erase(std::unique(unsorted_.begin(), unsorted_.end()), unsorted_.end());
  for (auto it = unsorted_.rbegin(); it != unsorted_.rend(); ++it) PutChildrenInKeyOrder(*it);
  // Gives the tree away, so the builder cannot be used after this.
  return std::move(tree_);
}

}  // namespace services

#pragma once
// The nodes of one database read, laid out flat so that a read of thousands of nodes costs a
// few allocations: one array of nodes in depth-first order, children in key order, and one
// buffer holding the keys and texts. Node 0 is the node that was read. Immutable once built;
// snapshots share it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services {

class DataTree {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr uint32_t kMaxTextLength = (1u << 30) - 1;  // of one key or text

  // Other: a JSON value of another kind (a float, a boolean, a list; only a networked client's
  // data holds these), kept as its JSON text.
  enum class Kind : uint8_t { Object, Text, Integer, Other };

  struct Node {
    uint32_t keyOffset = 0;
    uint32_t keyLength : 30 = 0;
    Kind kind : 2 = Kind::Object;
    union {
      int64_t integer = 0;
      struct {
        uint32_t offset, length;
      } text;  // Text and Other
    };
    uint32_t subtreeEnd = 0;  // the index after the node's last descendant
    uint32_t childCount = 0;
  };

  const Node& At(uint32_t node) const { return nodes_[node]; }
  size_t NodeCount() const { return nodes_.size(); }
  size_t TextBytes() const { return text_.size(); }
  std::string_view KeyOf(uint32_t node) const { return Slice(nodes_[node].keyOffset, nodes_[node].keyLength); }
  std::string_view TextOf(uint32_t node) const { return Slice(nodes_[node].text.offset, nodes_[node].text.length); }
  // Calls f(child) for each child of the node, in key order.
  template <class F>
  void ForEachChild(uint32_t node, F&& f) const {
    const uint32_t end = nodes_[node].subtreeEnd;
    for (uint32_t child = node + 1; child < end; child = nodes_[child].subtreeEnd) f(child);
  }
  // The child of `parent` with this key, or kNone.
  uint32_t Find(uint32_t parent, std::string_view key) const;
  // The node and what is below it as JSON.
  nlohmann::json ToJson(uint32_t node) const;

  // A tree holding `value` (no tree when it is null or an empty object) under the key.
  static std::shared_ptr<const DataTree> FromJson(std::string_view key, const nlohmann::json& value);

  class Builder;

 private:
  std::string_view Slice(uint32_t offset, uint32_t length) const {
    return std::string_view(text_).substr(offset, length);
  }

  std::vector<Node> nodes_;
  std::string text_;
};

// Builds a tree from the leaves of a subtree, given by their paths relative to the node read
// ("a/score"; "" when that node is itself a leaf), with the leaves of every subtree one after
// another, as an index over the paths or a walk of a tree yields them. Children come out in key
// order whatever order they came in.
class DataTree::Builder {
 public:
  explicit Builder(std::string_view rootKey);

  // Room for a tree of about this size, when it is known beforehand.
  void Reserve(size_t nodes, size_t textBytes);

  void AddText(std::string_view path, std::string_view text);
  void AddInteger(std::string_view path, int64_t value);
  void AddOther(std::string_view path, std::string_view json);
  // The tree, or null when no leaf was added (no node).
  std::shared_ptr<const DataTree> Finish();

 private:
  uint32_t NodeAt(std::string_view path);
  void SetText(std::string_view path, std::string_view text, Kind kind);
  uint32_t Append(std::string_view text);
  void PutChildrenInKeyOrder(uint32_t parent);

  std::shared_ptr<DataTree> tree_;
  std::vector<uint32_t> open_;      // the nodes on the path of the last leaf, root first
  std::vector<uint32_t> unsorted_;  // parents whose children came out of key order
  bool empty_ = true;
};

}  // namespace services

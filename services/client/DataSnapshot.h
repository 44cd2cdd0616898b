#pragma once
// What a read of the JSON database returns: the node at the path as it was when read.
// Children come in key order: ascending by the bytes of their keys (UTF-8), so "Zed" comes
// before "abe" and "ab" before "ab-c". Integers come back as integers; their text form is plain
// decimal. Snapshots and values share the read's tree: copies are cheap and stay valid on their
// own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/client/DataTree.h"

namespace services {

// The value of a node: text, integer, an object of children, or null (no node).
class DataValue {
 public:
  DataValue() = default;
  DataValue(std::shared_ptr<const DataTree> tree, uint32_t node) : tree_(std::move(tree)), node_(node) {}

  bool IsNull() const { return node_ == DataTree::kNone; }
  bool IsText() const;
  bool IsInteger() const;
  bool IsObject() const;
  // Text as stored, an integer in decimal, an object as JSON text, null as "".
  std::string ToString() const;
  std::optional<int64_t> AsInteger() const;

 private:
  std::shared_ptr<const DataTree> tree_;
  uint32_t node_ = DataTree::kNone;
};

class DataSnapshot {
 public:
  DataSnapshot() = default;  // no node
  // The node of `tree` (kNone, or a null tree, for an absent node known by `key`).
  DataSnapshot(std::shared_ptr<const DataTree> tree, uint32_t node, std::string key = {});
  // A snapshot owning a copy of `value` (tests, networked clients).
  static DataSnapshot FromJson(std::string key, const nlohmann::json& value);

  bool Exists() const { return node_ != DataTree::kNone; }
  // The last segment of the path read ("" for the root).
  std::string_view Key() const { return Exists() ? tree_->KeyOf(node_) : std::string_view(absentKey_); }
  DataValue Value() const& { return DataValue(tree_, node_); }
  DataValue Value() && { return DataValue(std::move(tree_), node_); }  // snapshot.Child("x").Value()
  // The node as JSON text; absent when there is no data. Bytes that are not UTF-8 are written
  // as U+FFFD.
  std::optional<std::string> GetRawJsonValue() const;

  size_t ChildrenCount() const { return Exists() ? tree_->At(node_).childCount : 0; }
  std::vector<DataSnapshot> Children() const;  // key order
  bool HasChild(std::string_view key) const { return Exists() && tree_->Find(node_, key) != DataTree::kNone; }
  // Calls f(child) for each child in key order, without making a list of them. The snapshot
  // passed is reused from call to call: copy it to keep it.
  template <class F>
  void ForEachChild(F&& f) const {
    if (!Exists()) return;
    DataSnapshot child(tree_, node_);
    tree_->ForEachChild(node_, [&](uint32_t index) {
      child.node_ = index;
      f(static_cast<const DataSnapshot&>(child));
    });
  }
  DataSnapshot Child(std::string_view key) const;  // a non-existing snapshot when absent

 private:
  std::shared_ptr<const DataTree> tree_;
  uint32_t node_ = DataTree::kNone;
  std::string absentKey_;
};

}  // namespace services

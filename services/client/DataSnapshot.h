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

// A node of a read seen in place: like a string_view, valid only while a snapshot or value of
// the same read lives. For walking large reads without sharing the tree node by node.
class DataNode {
 public:
  DataNode() = default;  // no node
  DataNode(const DataTree* tree, uint32_t node) : tree_(tree), node_(tree ? node : DataTree::kNone) {}

  bool Exists() const { return node_ != DataTree::kNone; }
  std::string_view Key() const { return Exists() ? tree_->KeyOf(node_) : std::string_view(); }
  bool IsText() const { return Is(DataTree::Kind::Text); }
  bool IsInteger() const { return Is(DataTree::Kind::Integer); }
  bool IsObject() const { return Is(DataTree::Kind::Object); }
  // Text as stored, an integer in decimal, an object as JSON text (bytes that are not UTF-8 as
  // U+FFFD), no node as "".
  std::string ToString() const;
  std::optional<int64_t> AsInteger() const;

  size_t ChildrenCount() const { return Exists() ? tree_->At(node_).childCount : 0; }
  DataNode Child(std::string_view key) const {
    return Exists() ? DataNode(tree_, tree_->Find(node_, key)) : DataNode();
  }
  // Calls f(child node) for each child, in key order.
  template <class F>
  void ForEachChild(F&& f) const {
    if (Exists()) tree_->ForEachChild(node_, [&](uint32_t child) { f(DataNode(tree_, child)); });
  }
  // The node as JSON text; absent when there is no node.
  std::optional<std::string> RawJson() const;
  uint32_t Index() const { return node_; }

 private:
  bool Is(DataTree::Kind kind) const { return Exists() && tree_->At(node_).kind == kind; }

  const DataTree* tree_ = nullptr;
  uint32_t node_ = DataTree::kNone;
};

// The value of a node: text, integer, an object of children, or null (no node).
class DataValue {
 public:
  DataValue() = default;
  DataValue(std::shared_ptr<const DataTree> tree, uint32_t node) : tree_(std::move(tree)), node_(tree_.get(), node) {}

  bool IsNull() const { return !node_.Exists(); }
  bool IsText() const { return node_.IsText(); }
  bool IsInteger() const { return node_.IsInteger(); }
  bool IsObject() const { return node_.IsObject(); }
  // Text as stored, an integer in decimal, an object as JSON text, null as "".
  std::string ToString() const { return node_.ToString(); }
  std::optional<int64_t> AsInteger() const { return node_.AsInteger(); }

 private:
  std::shared_ptr<const DataTree> tree_;
  DataNode node_;
};

class DataSnapshot {
 public:
  DataSnapshot() = default;  // no node
  // The node of `tree` (kNone, or a null tree, for an absent node known by `key`).
  DataSnapshot(std::shared_ptr<const DataTree> tree, uint32_t node, std::string key = {});
  // A snapshot owning a copy of `value` (tests, networked clients).
  static DataSnapshot FromJson(std::string key, const nlohmann::json& value);

  bool Exists() const { return node_.Exists(); }
  // The last segment of the path read ("" for the root).
  std::string_view Key() const { return Exists() ? node_.Key() : std::string_view(absentKey_); }
  DataValue Value() const& { return DataValue(tree_, node_.Index()); }
  DataValue Value() && { return DataValue(std::move(tree_), node_.Index()); }  // snapshot.Child("x").Value()
  // The node as JSON text; absent when there is no data. Bytes that are not UTF-8 are written
  // as U+FFFD.
  std::optional<std::string> GetRawJsonValue() const { return node_.RawJson(); }

  size_t ChildrenCount() const { return node_.ChildrenCount(); }
  std::vector<DataSnapshot> Children() const;  // key order
  bool HasChild(std::string_view key) const { return node_.Child(key).Exists(); }
  DataSnapshot Child(std::string_view key) const;  // a non-existing snapshot when absent
  // The node in place, valid while this snapshot lives: walking a large read through it, as
  // snapshot.Node().ForEachChild(...), shares nothing per child.
  DataNode Node() const { return node_; }

 private:
  std::shared_ptr<const DataTree> tree_;
  DataNode node_;
  std::string absentKey_;
};

}  // namespace services

#pragma once
// What a read of the JSON database returns: the node at the path as it was when read.
// Children come in key order: ascending by the bytes of their keys (UTF-8), so "Zed" comes
// before "abe" and "ab" before "ab-c". Integers come back as integers; their text form is plain
// decimal.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace services {

// The value of a node: text, integer, an object of children, or null (no node).
class DataValue {
 public:
  DataValue() = default;
  DataValue(std::shared_ptr<const nlohmann::json> tree, const nlohmann::json* node)
      : tree_(std::move(tree)), node_(node) {}

  bool IsNull() const { return node_ == nullptr; }
  bool IsText() const;
  bool IsInteger() const;
  bool IsObject() const;
  // Text as stored, an integer in decimal, an object as JSON text, null as "".
  std::string ToString() const;
  std::optional<int64_t> AsInteger() const;

 private:
  std::shared_ptr<const nlohmann::json> tree_;
  const nlohmann::json* node_ = nullptr;
};

class DataSnapshot {
 public:
  DataSnapshot() = default;  // no node
  // `node` points into `tree` (or is nullptr for an absent node).
  DataSnapshot(std::string key, std::shared_ptr<const nlohmann::json> tree, const nlohmann::json* node)
      : key_(std::move(key)), tree_(std::move(tree)), node_(node) {}
  // A snapshot owning a copy of `value` (tests, networked clients).
  static DataSnapshot FromJson(std::string key, const nlohmann::json& value);

  bool Exists() const { return node_ != nullptr; }
  // The last segment of the path read ("" for the root).
  const std::string& Key() const { return key_; }
  DataValue Value() const { return DataValue(tree_, node_); }
  // The node as JSON text; absent when there is no data.
  std::optional<std::string> GetRawJsonValue() const;

  size_t ChildrenCount() const;
  std::vector<DataSnapshot> Children() const;  // key order
  bool HasChild(std::string_view key) const;
  DataSnapshot Child(std::string_view key) const;  // a non-existing snapshot when absent

 private:
  std::string key_;
  std::shared_ptr<const nlohmann::json> tree_;
  const nlohmann::json* node_ = nullptr;
};

}  // namespace services

#include "services/client/DataSnapshot.h"

#include <nlohmann/json.hpp>

namespace services {
namespace {

std::string Dump(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

bool DataValue::IsText() const { return !IsNull() && tree_->At(node_).kind == DataTree::Kind::Text; }
bool DataValue::IsInteger() const { return !IsNull() && tree_->At(node_).kind == DataTree::Kind::Integer; }
bool DataValue::IsObject() const { return !IsNull() && tree_->At(node_).kind == DataTree::Kind::Object; }

std::string DataValue::ToString() const {
  if (IsNull()) return {};
  const DataTree::Node& n = tree_->At(node_);
  switch (n.kind) {
    case DataTree::Kind::Text:
    case DataTree::Kind::Other: return std::string(tree_->TextOf(node_));
    case DataTree::Kind::Integer: return std::to_string(n.integer);
    case DataTree::Kind::Object: break;
  }
  return Dump(tree_->ToJson(node_));
}

std::optional<int64_t> DataValue::AsInteger() const {
  if (!IsInteger()) return std::nullopt;
  return tree_->At(node_).integer;
}

DataSnapshot::DataSnapshot(std::shared_ptr<const DataTree> tree, uint32_t node, std::string key)
    : tree_(std::move(tree)), node_(tree_ ? node : DataTree::kNone) {
  if (!Exists()) absentKey_ = std::move(key);
}

DataSnapshot DataSnapshot::FromJson(std::string key, const nlohmann::json& value) {
  auto tree = DataTree::FromJson(key, value);
  return DataSnapshot(std::move(tree), 0, std::move(key));
}

std::optional<std::string> DataSnapshot::GetRawJsonValue() const {
  if (!Exists()) return std::nullopt;
  return Dump(tree_->ToJson(node_));
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
  std::vector<DataSnapshot> out;
  size_t count = ChildrenCount();
  out.reserve(count);
  if (count) tree_->ForEachChild(node_, [&](uint32_t child) { out.emplace_back(tree_, child); });
  return out;
}

DataSnapshot DataSnapshot::Child(std::string_view key) const {
  DataSnapshot out;
  uint32_t child = Exists() ? tree_->Find(node_, key) : DataTree::kNone;
  if (child == DataTree::kNone) {
    out.absentKey_ = key;
  } else {
    out.tree_ = tree_;
    out.node_ = child;
  }
  return out;
}

}  // namespace services

/*
 * Reads values out of a shared DataTree by node index. DataNode does the conversions on a borrowed
 * tree pointer, while DataSnapshot adds the shared ownership that keeps that pointer valid and
 * passes it on to children. An absent node has no tree to hold its key, so the snapshot keeps the
 * key itself.
 */
#include "services/client/DataSnapshot.h"

#include <nlohmann/json.hpp>

namespace services {

std::string DataNode::ToString() const {
  if (!Exists()) return {};
  const DataTree::Node& n = tree_->At(node_);
  switch (n.kind) {
    case DataTree::Kind::Text:
    case DataTree::Kind::Other: return std::string(tree_->TextOf(node_));
    case DataTree::Kind::Integer: return std::to_string(n.integer);
    case DataTree::Kind::Object: break;
  }
  // An object always has JSON text here, since Exists() was checked above.
  return *RawJson();
}

std::optional<int64_t> DataNode::AsInteger() const {
  if (!IsInteger()) return std::nullopt;
  return tree_->At(node_).integer;
}

std::optional<std::string> DataNode::RawJson() const {
  if (!Exists()) return std::nullopt;
  // With the default handler, dump would throw on bytes that are not UTF-8.
  return tree_->ToJson(node_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// node_ is made from tree_, because the parameter is already moved from; this needs tree_ declared
// before node_.
DataSnapshot::DataSnapshot(std::shared_ptr<const DataTree> tree, uint32_t node, std::string key)
    : tree_(std::move(tree)), node_(tree_.get(), node) {
  if (!Exists()) absentKey_ = std::move(key);
}

DataSnapshot DataSnapshot::FromJson(std::string key, const nlohmann::json& value) {
  // A null value or empty object gives no tree, and the result is then an absent snapshot under
  // the key.
  auto tree = DataTree::FromJson(key, value);
  return DataSnapshot(std::move(tree), 0, std::move(key));
}

std::vector<DataSnapshot> DataSnapshot::Children() const {
  std::vector<DataSnapshot> out;
  out.reserve(ChildrenCount());
  node_.ForEachChild([&](DataNode child) { out.emplace_back(tree_, child.Index()); });
  return out;
}

DataSnapshot DataSnapshot::Child(std::string_view key) const {
  DataNode child = node_.Child(key);
  if (!child.Exists()) return DataSnapshot(nullptr, DataTree::kNone, std::string(key));
  return DataSnapshot(tree_, child.Index());
}

}  // namespace services

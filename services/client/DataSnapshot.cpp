#include "services/client/DataSnapshot.h"

#include <nlohmann/json.hpp>

namespace services {

bool DataValue::IsText() const { return node_ && node_->is_string(); }
bool DataValue::IsInteger() const { return node_ && node_->is_number_integer(); }
bool DataValue::IsObject() const { return node_ && node_->is_object(); }

std::string DataValue::ToString() const {
  if (!node_) return {};
  if (node_->is_string()) return node_->get<std::string>();
  if (node_->is_number_unsigned()) return std::to_string(node_->get<uint64_t>());
  if (node_->is_number_integer()) return std::to_string(node_->get<int64_t>());
  return node_->dump();
}

std::optional<int64_t> DataValue::AsInteger() const {
  if (!IsInteger()) return std::nullopt;
  if (node_->is_number_unsigned()) {
    uint64_t u = node_->get<uint64_t>();
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  return node_->get<int64_t>();
}

DataSnapshot DataSnapshot::FromJson(std::string key, const nlohmann::json& value) {
  auto tree = std::make_shared<const nlohmann::json>(value);
  const nlohmann::json* node = tree->is_null() ? nullptr : tree.get();
  return DataSnapshot(std::move(key), std::move(tree), node);
}

std::optional<std::string> DataSnapshot::GetRawJsonValue() const {
  if (!node_) return std::nullopt;
  return node_->dump();
}

size_t DataSnapshot::ChildrenCount() const { return node_ && node_->is_object() ? node_->size() : 0; }

std::vector<DataSnapshot> DataSnapshot::Children() const {
  std::vector<DataSnapshot> out;
  if (!node_ || !node_->is_object()) return out;
  out.reserve(node_->size());
  for (auto it = node_->begin(); it != node_->end(); ++it) out.emplace_back(it.key(), tree_, &it.value());
  return out;
}

bool DataSnapshot::HasChild(std::string_view key) const {
  return node_ && node_->is_object() && node_->contains(key);
}

DataSnapshot DataSnapshot::Child(std::string_view key) const {
  if (!HasChild(key)) return DataSnapshot(std::string(key), nullptr, nullptr);
  auto it = node_->find(key);
  return DataSnapshot(std::string(key), tree_, &*it);
}

}  // namespace services

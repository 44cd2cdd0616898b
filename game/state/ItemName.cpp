/*
 * Finds an item's name by using its value as an index into EnumNames: 3 gives "WaterCollector",
 * while 9 is out of range and gives "9".
 */
#include "game/state/ItemName.h"

std::string ItemNameText(ItemName item) {
  auto value = static_cast<int32_t>(item);
  const auto& names = engine::EnumNames<ItemName>::names;
  if (value >= 0 && static_cast<size_t>(value) < names.size()) return std::string(names[static_cast<size_t>(value)]);
  return std::to_string(value);
}

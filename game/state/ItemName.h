#pragma once
// The inventory item kinds.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Describe.h"

enum class ItemName : int32_t { Bucket = 0, Water = 1, Seed = 2, WaterCollector = 3, SolarPanel = 4, Flower = 5, WindTurbine = 6 };

// The kind's name as written ("WaterCollector"), in both languages; a value outside the kinds is
// its decimal number.
std::string ItemNameText(ItemName item);

template <>
struct engine::EnumNames<ItemName> {
  static constexpr std::array<std::string_view, 7> names{"Bucket",     "Water",  "Seed",       "WaterCollector",
                                                         "SolarPanel", "Flower", "WindTurbine"};
};

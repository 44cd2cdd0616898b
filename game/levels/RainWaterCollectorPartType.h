#pragma once
// The six parts of a rain-water collector, as the lessons of level 3 explain them.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/Describe.h"

enum class RainWaterCollectorPartType : int32_t {
  Catcher = 0,
  RawWaterDrums = 1,
  Pipes = 2,
  Filter = 3,
  FilteredWaterContainer = 4,
  Platform = 5,
};

template <>
struct engine::EnumNames<RainWaterCollectorPartType> {
  static constexpr std::array<std::string_view, 6> names{"Catcher", "RawWaterDrums",          "Pipes",
                                                         "Filter",  "FilteredWaterContainer", "Platform"};
};

#pragma once
// A set of object layers (0 to 31) for physics queries. In scene files a mask is either its bit
// value (5 = layers 0 and 2) or a list of layer numbers ([0, 2]).

#include <cstdint>
#include <initializer_list>

#include "engine/scene/Describe.h"

namespace engine {

struct LayerMask {
  uint32_t bits = 0;

  static constexpr LayerMask Everything() { return {0xffffffffu}; }
  static constexpr LayerMask Of(std::initializer_list<int> layers) {
    LayerMask m;
    for (int l : layers)
      if (l >= 0 && l < 32) m.bits |= 1u << l;
    return m;
  }
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0; }
  bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldCodec<LayerMask> {
  static void Read(const Json& v, LayerMask& out, LoadContext& ctx);
};

}  // namespace engine

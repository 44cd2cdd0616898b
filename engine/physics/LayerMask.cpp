/*
 * Turns a scene value into mask bits, reporting a wrong type or an out-of-range number through the
 * load context.
 */
#include "engine/physics/LayerMask.h"

#include "engine/scene/FieldCodec.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void FieldCodec<LayerMask>::Read(const Json& v, LayerMask& out, LoadContext& ctx) {
  if (v.is_number_integer()) {
    // The reader keeps non-negative integers unsigned; a negative one is no mask.
    if (!v.is_number_unsigned() || v.get<unsigned long long>() > 0xffffffffULL)
      ctx.Fail("a layer mask is 0 to 4294967295");
    out.bits = static_cast<uint32_t>(v.get<unsigned long long>());
    return;
  }
  if (!v.is_array()) ctx.Fail("expected a layer mask (a number or a list of layers)");
  out.bits = 0;
  for (const Json& layer : v) {
    // Starts out of range, so a value that ReadInt leaves unset fails the check below.
    int l = -1;
    ReadInt(layer, l, ctx);
    if (l < 0 || l > 31) ctx.Fail("layer must be 0 to 31");
    // Repeats and order do not matter: [2, 0, 2] gives 4 | 1 = 5.
    out.bits |= 1u << l;
  }
}

}  // namespace engine

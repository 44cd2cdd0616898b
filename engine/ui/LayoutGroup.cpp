/*
 * Places children one at a time along one axis; the caller keeps `used` between calls and starts
 * it at 0.
 */
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

UiRect LayoutGroup::Next(const UiRect& area, Vec2 size, float& used) const {
  Vec2 topLeft{area.min.x + padding.x, area.max.y - padding.y};
  UiRect r;
  if (direction == LayoutDirection::Horizontal) {
    // With y up, a slot hangs below the top edge. Widths of 100 with spacing 8 start at 0, 108,
    // 216.
    r.min = {topLeft.x + used, topLeft.y - size.y};
    used += size.x + spacing;
  } else {
    r.min = {topLeft.x, topLeft.y - used - size.y};
    used += size.y + spacing;
  }
  r.max = r.min + size;
  return r;
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& t) {
  t.Field("direction", &LayoutGroup::direction).Field("spacing", &LayoutGroup::spacing).Field("padding", &LayoutGroup::padding);
}

}  // namespace engine

/*
 * Turns anchors, pivot, offset and size into a rectangle in the parent's units.
 */
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiRect RectTransform::Place(const UiRect& parent) const {
  Vec2 size = parent.Size();
  Vec2 lo = parent.min + anchorMin * size;
  Vec2 hi = parent.min + anchorMax * size;
  Vec2 own = (hi - lo) + sizeDelta;
  // In a parent 200 wide, anchors 0 and 1 with sizeDelta -20 and pivot 0.5 give width 180 about
  // 100, so 10 to 190.
  Vec2 pivotPoint = lo + (hi - lo) * pivot + anchoredPosition;
  UiRect r;
  r.min = pivotPoint - own * pivot;
  r.max = r.min + own;
  return r;
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine

#pragma once
// RectTransform: where a widget sits inside its parent's rectangle. Coordinates are canvas
// units with the origin at the bottom left and y up; anchors and pivot are shares of the
// parent's size (0,0 bottom left, 1,1 top right).
//
//   anchors pulled apart stretch the widget with its parent; sizeDelta is what the widget adds
//   to the anchors' span, anchoredPosition moves its pivot away from the anchors' pivot point.
//   A widget without one fills its parent.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Describe.h"

namespace engine {

struct UiRect {
  Vec2 min{0};
  Vec2 max{0};
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
  bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
  MV_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // The widget's rectangle inside the parent's rectangle.
  UiRect Place(const UiRect& parent) const;

  static void Describe(TypeBuilder<RectTransform>& t);
};

}  // namespace engine

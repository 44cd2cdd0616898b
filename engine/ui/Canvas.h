#pragma once
// Canvas: the root of a tree of widgets drawn over the 3D view. Its widgets are laid out in a
// space of the reference resolution scaled to the window: the scale blends the width ratio and
// the height ratio (match 0 follows the width, 1 the height), so a layout made for 1280x720
// keeps its proportions on other windows. Canvases draw in sorting order, then scene order.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Describe.h"

namespace engine {

class Canvas : public Component {
  MV_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1280, 720};
  float match = 0.5f;
  int sortingOrder = 0;

  // Screen pixels per canvas unit for a window of the given size in pixels.
  float ScaleFactor(Vec2 screen) const;

  static void Describe(TypeBuilder<Canvas>& t);
};

}  // namespace engine

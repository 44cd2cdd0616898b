/*
 * Computes a canvas's scale from the window size and registers its fields.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include "engine/scene/ComponentRegistry.h"

namespace engine {

float Canvas::ScaleFactor(Vec2 screen) const {
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float m = std::clamp(match, 0.0f, 1.0f);
  // Blending logarithms lets opposite ratios cancel: at match 0.5, double width (1) and half
  // height (-1) give 2^0 = 1.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  return std::exp2(logW + (logH - logW) * m);
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution)
      .Field("match", &Canvas::match)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine

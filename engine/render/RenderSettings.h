#pragma once
// The look of a scene: sky, ambient light, the sun (shining along its object's forward axis)
// and fog. A scene without one gets the defaults.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Describe.h"

namespace engine {

struct Environment {
  Color sky{0.56f, 0.74f, 0.90f, 1};
  Color ambient{0.42f, 0.45f, 0.50f, 1};
  Color sun{1.0f, 0.95f, 0.85f, 1};
  Vec3 sunDirection = glm::normalize(Vec3(0.35f, -0.8f, 0.45f));  // the way the light travels
  // Fog starts at this share of the draw distance and is full at the draw distance.
  float fogStart = 0.55f;
};

class RenderSettings : public Component {
  MV_COMPONENT(RenderSettings)
 public:
  Environment Get() const;
  static void Describe(TypeBuilder<RenderSettings>& t);

 private:
  Color sky_ = Environment{}.sky;
  Color ambient_ = Environment{}.ambient;
  Color sun_ = Environment{}.sun;
  float fogStart_ = Environment{}.fogStart;
};

}  // namespace engine

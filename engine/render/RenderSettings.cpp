/*
 * Gathers the component's colours and fog start into an Environment, reading the sun's direction
 * from the transform at each Get, so turning the object turns the sun.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Environment RenderSettings::Get() const {
  // Values follow Environment's member order; the empty direction is replaced on the next line.
  Environment e{sky_, ambient_, sun_, {}, fogStart_};
  e.sunDirection = GetTransform().Forward();
  return e;
}

void RenderSettings::Describe(TypeBuilder<RenderSettings>& t) {
  t.Field("skyColor", &RenderSettings::sky_)
      .Field("ambientColor", &RenderSettings::ambient_)
      .Field("sunColor", &RenderSettings::sun_)
      .Field("fogStart", &RenderSettings::fogStart_);
}

}  // namespace engine

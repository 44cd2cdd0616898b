#pragma once
// A loading panel's holder of its bar image; it does nothing itself.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

namespace engine {
class Image;
}

class LoadingScreen : public engine::Component {
  MV_COMPONENT(LoadingScreen)
 public:
  engine::Ref<engine::Image> _LoadingBar;

  static void Describe(engine::TypeBuilder<LoadingScreen>& t);
};

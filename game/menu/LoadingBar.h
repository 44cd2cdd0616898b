#pragma once
// The start-up scene's bar: stores the starting currency, fills over `waitTime` seconds of game
// time, then loads the menu scene, once.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

namespace engine {
class Image;
}

class LoadingBar : public engine::Component {
  MV_COMPONENT(LoadingBar)
 public:
  engine::Ref<engine::Image> Bar_Img;
  float waitTime = 30.0f;
  bool OneTimeCheck = false;

  static void Describe(engine::TypeBuilder<LoadingBar>& t);

 protected:
  void Start() override;
  void Update() override;
};

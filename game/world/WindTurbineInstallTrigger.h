#pragma once
// A spot where the player installs one wind turbine: walking in offers it through the
// interaction prompt; taking the prompt hides the spot and reveals the installed model.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Describe.h"

class WindTurbineInstallTrigger : public engine::Component {
  MV_COMPONENT(WindTurbineInstallTrigger)
 public:
  engine::Ref<engine::Transform> _Transform;  // the installed model this spot reveals

  void Install();

  static void Describe(engine::TypeBuilder<WindTurbineInstallTrigger>& t);

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  int32_t _language = 0;
};

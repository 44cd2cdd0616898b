#pragma once
// The garden's way in: the first time the player walks through it in a scene it shows the
// garden help in the stored language and, while level 2 runs, hands the help's skip to level 2's
// tutorial step; walking out of it removes it until the next scene load.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

class GardenEnterTrigger : public engine::Component {
  MV_COMPONENT(GardenEnterTrigger)
 public:
  engine::Ref<engine::GameObject> _MapIcon;
  engine::Ref<engine::GameObject> _GardenHelp;
  engine::Ref<engine::GameObject> _GardenHelpBANGLA;

  static void Describe(engine::TypeBuilder<GardenEnterTrigger>& t);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

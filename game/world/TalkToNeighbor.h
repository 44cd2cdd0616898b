#pragma once
// A neighbour's talk spot that belongs to no level: it stands its neighbour's model on the spot
// and offers "Talk" (Bengali "কথা") without an action of its own.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

namespace engine {
class Collider;
}

class TalkToNeighbor : public engine::Component {
  MV_COMPONENT(TalkToNeighbor)
 public:
  engine::Ref<engine::GameObject> _Model;
  int32_t _language = 0;

  static void Describe(engine::TypeBuilder<TalkToNeighbor>& t);

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

#pragma once
// The talk spot at a neighbour of levels 4 and 7: walking in offers "Talk" with the running
// level's conversation (in level 7 the one its neighbour counter names), walking out withdraws it.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

class TalkToNeighbor1 : public engine::Component {
  MV_COMPONENT(TalkToNeighbor1)

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

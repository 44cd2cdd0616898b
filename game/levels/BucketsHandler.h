#pragma once
// The bucket spot at level 1's place zone: standing in it offers setting the buckets out.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

class Level1;

class BucketsHandler : public engine::Component {
  MV_COMPONENT(BucketsHandler)
 public:
  engine::Ref<Level1> _Level;  // not read: the spot reaches the running level through Level1::Instance
  int32_t _language = 0;

  static void Describe(engine::TypeBuilder<BucketsHandler>& t);

 protected:
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

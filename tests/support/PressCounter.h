#pragma once
// A component for widget tests: counts the presses that reach its bindable operations.

#include "engine/core/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace mvtest {

class PressCounter : public engine::Component {
  MV_COMPONENT(PressCounter)
 public:
  int presses = 0;
  int quality = -1;
  void Count() { ++presses; }
  void SetQuality(int q) { quality = q; }
  static void Describe(engine::TypeBuilder<PressCounter>& t) {
    t.Operation("Count", &PressCounter::Count).Operation("SetQuality", &PressCounter::SetQuality);
  }
};

}  // namespace mvtest

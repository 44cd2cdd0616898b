#pragma once
// Marks a panel that wants the pointer: while any object carrying one is shown (a menu, a dialogue
// box, the shop, a level screen), a desktop pointer stays free to click its widgets and mouse
// look pauses; once none is shown, a pointer the game locked for mouse look is locked again.

#include "engine/core/Component.h"
#include "engine/scene/Describe.h"

namespace engine {

class PointerPanel : public Component {
  MV_COMPONENT(PointerPanel)
 public:
  // Whether a panel that wants the pointer is shown now.
  static bool AnyShown() { return shown_ > 0; }

 protected:
  void OnEnable() override { ++shown_; }
  void OnDisable() override { --shown_; }

 private:
  static inline int shown_ = 0;
};

}  // namespace engine

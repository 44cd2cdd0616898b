#pragma once
// Marks a panel that wants the pointer: while any object carrying one is shown (a menu, a dialogue
// box, the shop, a level screen), a desktop pointer stays free to click its widgets and mouse
// look pauses; once none is shown, a pointer the game locked for mouse look is locked again.

#include "engine/core/ShownCount.h"
#include "engine/scene/Describe.h"

namespace engine {

class PointerPanel : public ShownCount<PointerPanel> {
  MV_COMPONENT(PointerPanel)
};

}  // namespace engine

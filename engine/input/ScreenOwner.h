#pragma once
// Marks what owns the whole screen (a level screen, the loading panel, an intro): while any
// object carrying one is shown, the world takes no input. The player inputs hear every action at
// rest (no move, look, jump or sprint) and the on-screen joystick rests; the owner's own widgets
// still take the pointer and the keyboard.

#include "engine/core/ShownCount.h"
#include "engine/scene/Describe.h"

namespace engine {

class ScreenOwner : public ShownCount<ScreenOwner> {
  MV_COMPONENT(ScreenOwner)
};

}  // namespace engine

/*
 * Forwards a trigger enter or exit to the receiver's handler through Guarded, once the receiver's
 * lifecycle flags allow it.
 */
#include "engine/physics/TriggerDispatch.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/physics/Collider.h"

namespace engine {

// The flags are read at each call, so a receiver marked destroyed since the previous one is
// skipped.
void TriggerDispatch::Enter(Component& receiver, Collider& other) {
  if (!receiver.flags_.created || receiver.flags_.destroyed) return;
  Guarded(&receiver, [&] { receiver.OnTriggerEnter(other); });
}

void TriggerDispatch::Exit(Component& receiver, Collider& other) {
  if (!receiver.flags_.created || receiver.flags_.destroyed) return;
  Guarded(&receiver, [&] { receiver.OnTriggerExit(other); });
}

}  // namespace engine

/*
 * Sets the active flag of the object that carries the component, and registers the three
 * operations by name for scene data to call.
 */
#include "engine/ui/ActiveSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void ActiveSwitch::Show() { GetGameObject().SetActive(true); }

void ActiveSwitch::Hide() { GetGameObject().SetActive(false); }

void ActiveSwitch::Toggle() { GetGameObject().SetActive(!GetGameObject().ActiveSelf()); }

void ActiveSwitch::Describe(TypeBuilder<ActiveSwitch>& t) { MV_OPERATIONS(t, Show, Hide, Toggle); }

}  // namespace engine

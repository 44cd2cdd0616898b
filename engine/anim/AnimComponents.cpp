/*
 * Registers the two animation component types with the registry it is given and keeps no state.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/TimelineDirector.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
  registry.Register<Animator>();
  registry.Register<TimelineDirector>();
}

}  // namespace engine

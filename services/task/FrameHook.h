#pragma once
// Drains main-thread continuations once per frame, in the world's AfterRoutines phase: after
// the routines whose waits are over have resumed, before the late pass. A routine that polls a
// request therefore sees it completed in the same frame as a main-thread continuation of it
// runs, or the frame before.

#include "engine/core/World.h"
#include "services/task/Executors.h"

namespace services {

// Returns the hook id for World::RemovePhaseHook. The hook keeps the executors alive, so it is
// safe whichever of the world and the services runtime goes first.
inline int InstallFrameHook(engine::World& world, ExecutorsPtr executors) {
  return world.AddPhaseHook(engine::FramePhase::AfterRoutines,
                            [executors = std::move(executors)] { executors->MainThread().Drain(); });
}

}  // namespace services

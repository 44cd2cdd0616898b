#pragma once
// The loading-bar load that the gameplay scene's reloads and the menu's Play share:
//   1. load the scene asynchronously with activation held;
//   2. bar phase: while progress <= 0.9, add the frame time to progress, show it, wait a frame;
//   3. wait phase: while the load's own progress is below 0.9, wait a frame;
//   4. progress and bar to 1, wait a frame;
//   5. allow activation, progress back to 0.
// The bar rises with elapsed time, not with the load. A load that fails (a bad scene file)
// ends it at once: a console error and a toast in the player's language, progress and bar back
// to 0, then `onFailed` lets the caller undo what it did for the load; the current scene goes on.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

// `progress` is a field of the component that runs the routine, so it outlives the routine.
engine::Routine LoadBehindLoadingBar(int buildIndex, float& progress, engine::Ref<engine::Image> bar, int language,
                                     std::function<void()> onFailed);

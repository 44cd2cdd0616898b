#pragma once
// A finger on the screen as seen in one frame. Positions are screen pixels from the bottom-left.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase {
  Began,       // went down since the last frame
  Moved,       // moved since the last frame
  Stationary,  // down and resting
  Ended,       // lifted since the last frame (reported for one frame)
  Canceled,    // taken away by the system (reported for one frame)
};

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f, 0.0f};
  Vec2 deltaPosition{0.0f, 0.0f};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// The finger id of a mouse drag reported as a touch.
inline constexpr int kMouseFingerId = -1;

}  // namespace engine

#pragma once
// Reads back what has been drawn into the window's framebuffer (framebuffer 0) this frame,
// before the swap: screenshots and tests that look at the picture.

#include "engine/core/Math.h"
#include "engine/render/image/Png.h"

namespace engine {

// `size`: the framebuffer's size in pixels. Rows top down, opaque.
RgbaImage ReadFramebufferPixels(Vec2 size);

}  // namespace engine

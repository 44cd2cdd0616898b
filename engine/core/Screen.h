#pragma once
// The size of the game's screen in pixels. The window layer sets it; headless runs keep the
// default. Screen positions (touches, the pointer) have their origin at the bottom-left corner,
// x to the right and y up.

namespace engine {

class Screen {
 public:
  static int Width() { return width_; }
  static int Height() { return height_; }
  static float Aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
  // Sizes below one pixel are taken as one.
  static void SetSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
  }

 private:
  static inline int width_ = 1280;
  static inline int height_ = 720;
};

}  // namespace engine

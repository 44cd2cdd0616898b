#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, synchronised to the display.
// With SDL_VIDEODRIVER=offscreen it needs no display server (tests, screenshots).

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Monsoon Village";
};

class Window {
 public:
  // nullptr, with the reason in `error`, when there is no video or no GL 3.3.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the framebuffer in pixels, and of the window in SDL's units (they differ on
  // high-density displays).
  Vec2 DrawableSize() const;
  Vec2 WindowSize() const;
  void Swap();
  SDL_Window* Handle() const { return window_; }
  uint32_t Id() const { return SDL_GetWindowID(window_); }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace engine

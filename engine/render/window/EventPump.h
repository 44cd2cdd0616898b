#pragma once
// Turns the window's SDL events into the game's: quit, focus changes (World::SetFocus),
// presses on widgets, typing into the focused text field, the confirm keys on prompts.

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/ui/UiPointer.h"

namespace engine {

class World;
class UiLayout;
class Window;

class EventPump {
 public:
  explicit EventPump(Window& window);

  // Handles every pending event; false once the player asked to quit.
  bool Pump(World& world, const UiLayout& layout);
  // One event (tests feed their own).
  void Handle(const SDL_Event& e, World& world, const UiLayout& layout);
  bool QuitRequested() const { return quit_; }
  UiPointer& Pointer() { return pointer_; }

  // SDL's window coordinates (y down) to framebuffer pixels (y up).
  Vec2 ToPixels(int x, int y) const;

 private:
  void SyncTextInput();
  Window& window_;
  UiPointer pointer_;
  bool quit_ = false;
  bool textInput_ = false;
};

}  // namespace engine

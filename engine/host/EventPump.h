#pragma once
// Turns the window's SDL events into the game's: quit; focus changes; presses on widgets,
// typing into the focused text field and the confirm keys (E, Enter) on prompts; and the rest
// into engine::Input: movement and action keys, the mouse (motion, buttons: a left-button drag
// is a touch there, unless a widget took the press), and touches. Call it between frames, so
// that the frame's input phase sees the events.
//
// The desktop pointer: the game locks it for mouse look (engine::Cursor); it is free whenever a
// PointerPanel is shown (menus, dialogues, screens), and after Esc until the player clicks the
// view again. Only a locked pointer steers the view. Tab, Shift+Tab and Enter work the widgets
// from the keyboard (UiPointer).

#include <SDL2/SDL.h>

#include "engine/core/Math.h"
#include "engine/ui/UiPointer.h"

namespace engine {

class World;
class UiLayout;
class Window;
class Input;

class EventPump {
 public:
  explicit EventPump(Window& window);

  // Handles every pending event; false once the player asked to quit. `input` may be null.
  bool Pump(World& world, const UiLayout& layout, Input* input);
  // One event (tests feed their own).
  void Handle(const SDL_Event& e, World& world, const UiLayout& layout, Input* input);
  bool QuitRequested() const { return quit_; }
  UiPointer& Pointer() { return pointer_; }
  // Whether the pointer is locked for mouse look now.
  bool PointerLocked() const { return relativeMouse_; }

  // SDL's window coordinates (y down) to framebuffer pixels (y up).
  Vec2 ToPixels(int x, int y) const;

 private:
  void SyncTextInput();
  void SyncCursorLock();
  // The game wants the pointer locked and nothing on screen wants it free.
  bool LockNow() const;
  void Key(const SDL_KeyboardEvent& key, Input* input);
  Window& window_;
  UiPointer pointer_;
  bool quit_ = false;
  bool textInput_ = false;
  bool relativeMouse_ = false;  // the pointer is locked now
  bool freedByEscape_ = false;  // Esc let go of a pointer the game wants locked
  bool lockWanted_ = false;     // the game's wish as last seen
  bool mouseOnWidget_ = false;  // the left button went down on a widget: not a touch
  int64_t touchOnWidget_[10] = {};  // fingers that went down on a widget (SDL ids + 1)
};

}  // namespace engine

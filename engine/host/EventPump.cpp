/*
 * Drains SDL's event queue and divides the events between the UI's pointer and text handling and
 * the game's Input, which may be absent. A left press or a finger is offered to the widgets first,
 * and mouseOnWidget_ and touchOnWidget_ remember the ones taken so that their release is kept from
 * the game as well. Pump settles the cursor lock before the events and text entry after them, and
 * SDL is told of either mode only when it changes.
 */
#include "engine/host/EventPump.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/host/Window.h"
#include "engine/ui/PointerPanel.h"
#include "engine/ui/UiLayout.h"

namespace engine {

EventPump::EventPump(Window& window) : window_(window) {
  // Text arrives only while a field has the keyboard, so letters stay game keys otherwise.
  SDL_StopTextInput();
}

// Turns window coordinates, y down from the top, into drawable pixels, y up from the bottom. With
// an 800x600 window and a 1600x1200 drawable the scale is 2, so (100, 50) becomes (200, 1100).
Vec2 EventPump::ToPixels(int x, int y) const {
  Vec2 drawable = window_.DrawableSize(), size = window_.WindowSize();
  // A window of zero size falls back to a scale of 1 instead of dividing by zero.
  Vec2 scale = size.x > 0 && size.y > 0 ? drawable / size : Vec2(1);
  return {static_cast<float>(x) * scale.x, drawable.y - static_cast<float>(y) * scale.y};
}

bool EventPump::Pump(World& world, const UiLayout& layout, Input* input) {
  SyncCursorLock();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, world, layout, input);
  // Last, because a click, Tab or Escape among the events may have moved the focus.
  SyncTextInput();
  return !quit_;
}

namespace {

bool MapKey(SDL_Keycode sym, engine::Key& out) {
  switch (sym) {
    case SDLK_w: out = Key::W; return true;
    case SDLK_a: out = Key::A; return true;
    case SDLK_s: out = Key::S; return true;
    case SDLK_d: out = Key::D; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_LSHIFT: out = Key::LeftShift; return true;
    case SDLK_RSHIFT: out = Key::RightShift; return true;
    case SDLK_ESCAPE: out = Key::Escape; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Return; return true;
    default: return false;
  }
}

}  // namespace

void EventPump::Key(const SDL_KeyboardEvent& k, Input* input) {
  const bool down = k.type == SDL_KEYDOWN;
  const bool typing = pointer_.Focused() != nullptr;
  // Left unset: the condition below reads it only after MapKey has returned true and filled it.
  engine::Key key;
  // While a field has the keyboard, letters are text, not movement.
  if (input && MapKey(k.keysym.sym, key) && !(typing && down && key != engine::Key::Escape)) {
    // Releases pass even while typing. A W held down when a field took the focus would otherwise
    // never be reported as up.
    if (down) input->KeyDown(key);
    else input->KeyUp(key);
  }
  if (!down) return;
  if (k.keysym.sym == SDLK_BACKSPACE) {
    pointer_.Backspace();
  } else if (k.keysym.sym == SDLK_ESCAPE) {
    // Leaves the field, and frees a locked pointer so the player can reach the HUD's buttons.
    pointer_.Focus(nullptr);
    // Holds LockNow at false until a click on the view or a fresh lock request from the game
    // clears it.
    freedByEscape_ = true;
    SyncCursorLock();
  }
}

void EventPump::Handle(const SDL_Event& e, World& world, const UiLayout& layout, Input* input) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        if (input) input->FocusChanged(focused);  // lets go of held keys, then tells the world
        else world.SetFocus(focused);
      }
      break;
    case SDL_MOUSEMOTION:
      if (input && e.motion.which != SDL_TOUCH_MOUSEID) {
        // A free pointer moving over panels is no look.
        Vec2 scale = relativeMouse_ ? ToPixels(1, 0) - ToPixels(0, 0) : Vec2(0.0f);
        // The difference of two ToPixels calls cancels the offset and leaves pixels per window
        // unit. At a scale of 2, a movement of (3, 5) becomes (6, -10), with y turned to point up.
        input->MouseMotion(ToPixels(e.motion.x, e.motion.y),
                           {static_cast<float>(e.motion.xrel) * scale.x, -static_cast<float>(e.motion.yrel) * scale.x});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry these
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      Vec2 p = ToPixels(e.button.x, e.button.y);
      if (e.button.button == SDL_BUTTON_LEFT) {
        // With the pointer locked the view is being steered: no widget is under it.
        bool locked = relativeMouse_;
        if (down && locked) Cursor::NoteLockedClick();
        if (down) mouseOnWidget_ = !locked && pointer_.Down(layout, p);
        if (down && !locked && !mouseOnWidget_ && freedByEscape_) {
          // A click on the view takes the pointer back for mouse look, and is no more than that.
          freedByEscape_ = false;
          SyncCursorLock();
          // When the lock took hold the click ends here. If the game wants no lock, or a panel is
          // shown, it goes on to Input as an ordinary click.
          if (relativeMouse_) break;
        }
        else if (!locked) pointer_.Up(layout, p);
        // Applies even if the pointer was locked since the press, so Input gets no release for a
        // press it was not given.
        if (mouseOnWidget_ && !down) {
          mouseOnWidget_ = false;
          break;
        }
        if (mouseOnWidget_) break;
      }
      if (!input) break;
      MouseButton b = e.button.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                      : e.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                            : MouseButton::Middle;
      // Puts the pointer at the click's position before the button changes; the zero movement
      // keeps this from counting as look.
      input->MouseMotion(p, {0, 0});
      input->SetMouseButton(b, down);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      Vec2 drawable = window_.DrawableSize();
      // SDL gives finger positions as fractions of the window, y down. On a 1000x500 drawable,
      // (0.25, 0.2) becomes (250, 400).
      Vec2 p{e.tfinger.x * drawable.x, (1 - e.tfinger.y) * drawable.y};
      // Shifted by one because 0 marks a free slot in touchOnWidget_ and a finger's id may itself
      // be 0.
      const int64_t id = static_cast<int64_t>(e.tfinger.fingerId) + 1;
      int64_t* slot = std::find(std::begin(touchOnWidget_), std::end(touchOnWidget_), id);
      bool onWidget = slot != std::end(touchOnWidget_);
      // The mask keeps the low 30 bits, so the wider SDL id fits an int and is not negative.
      const int finger = static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
      if (e.type == SDL_FINGERDOWN) {
        if (pointer_.Down(layout, p)) {
          if (int64_t* free = std::find(std::begin(touchOnWidget_), std::end(touchOnWidget_), 0);
              free != std::end(touchOnWidget_))
            *free = id;
        } else if (input) {
          input->TouchDown(finger, p);
        }
      } else if (e.type == SDL_FINGERMOTION) {
        if (!onWidget && input) input->TouchMove(finger, p);
      } else {
        if (onWidget) {
          pointer_.Up(layout, p);
          *slot = 0;
        } else if (input) {
          input->TouchUp(finger);
        }
      }
      break;
    }
    case SDL_TEXTINPUT:
      pointer_.Type(e.text.text);
      break;
    case SDL_KEYDOWN:
      // Runs for key repeats too, so a held Backspace goes on erasing; Tab, Enter and E below act
      // on the first press alone.
      Key(e.key, input);
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_TAB) {
        pointer_.FocusNext(layout, (e.key.keysym.mod & KMOD_SHIFT) != 0);
      } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
        pointer_.Enter(layout);
      } else if (e.key.keysym.sym == SDLK_e) {
        pointer_.Confirm(layout);
      }
      break;
    case SDL_KEYUP:
      Key(e.key, input);
      break;
    default:
      break;
  }
}

bool EventPump::LockNow() const {
  return Cursor::LockState() == CursorLockMode::Locked && !freedByEscape_ && !PointerPanel::AnyShown();
}

void EventPump::SyncCursorLock() {
  bool wanted = Cursor::LockState() == CursorLockMode::Locked;
  // lockWanted_ still holds the previous call's value, so only a change from unlocked to locked
  // resets the flag. A game that simply keeps asking for the lock does not undo the player's
  // Escape.
  if (wanted && !lockWanted_) freedByEscape_ = false;  // the game locks afresh (focus came back)
  lockWanted_ = wanted;
  bool want = LockNow();
  if (want == relativeMouse_) return;
  relativeMouse_ = want;
  SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
}

void EventPump::SyncTextInput() {
  bool want = pointer_.Focused() != nullptr;
  if (want == textInput_) return;
  textInput_ = want;
  if (want) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace engine

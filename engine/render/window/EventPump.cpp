/*
 * Drains SDL's queue once per Pump and passes each event on: focus changes to the world, presses,
 * typing and keys to the UiPointer. Positions are first turned into framebuffer pixels with y up.
 * When the queue is empty, SDL's text input is matched to whether a field is focused; Handle on
 * its own does not do this.
 */
#include "engine/render/window/EventPump.h"

#include "engine/core/World.h"
#include "engine/render/window/Window.h"
#include "engine/ui/UiLayout.h"

namespace engine {

EventPump::EventPump(Window& window) : window_(window) {
  // Text arrives only while a field has the keyboard, so letters stay game keys otherwise.
  SDL_StopTextInput();
}

// Window units and pixels differ on high-density displays. In an 800x600 window with a 1600x1200
// framebuffer, (100, 50) becomes (200, 1100). A window of zero size uses scale 1 to avoid dividing
// by zero.
Vec2 EventPump::ToPixels(int x, int y) const {
  Vec2 drawable = window_.DrawableSize(), size = window_.WindowSize();
  Vec2 scale = size.x > 0 && size.y > 0 ? drawable / size : Vec2(1);
  return {static_cast<float>(x) * scale.x, drawable.y - static_cast<float>(y) * scale.y};
}

bool EventPump::Pump(World& world, const UiLayout& layout) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, world, layout);
  SyncTextInput();
  return !quit_;
}

void EventPump::Handle(const SDL_Event& e, World& world, const UiLayout& layout) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world.SetFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world.SetFocus(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report a touch as a mouse press; those are skipped because the finger events
      // below already handle them.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        pointer_.Down(layout, ToPixels(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        pointer_.Up(layout, ToPixels(e.button.x, e.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      Vec2 drawable = window_.DrawableSize();
      // Finger positions run from 0 to 1 with y down, so they scale by the framebuffer directly.
      Vec2 p{e.tfinger.x * drawable.x, (1 - e.tfinger.y) * drawable.y};
      if (e.type == SDL_FINGERDOWN) pointer_.Down(layout, p);
      else pointer_.Up(layout, p);
      break;
    }
    case SDL_TEXTINPUT:
      pointer_.Type(e.text.text);
      break;
    case SDL_KEYDOWN:
      // Backspace acts on key repeats too, while a held confirm key counts once.
      if (e.key.keysym.sym == SDLK_BACKSPACE) pointer_.Backspace();
      else if (e.key.keysym.sym == SDLK_ESCAPE) pointer_.Focus(nullptr);
      else if (!e.key.repeat && (e.key.keysym.sym == SDLK_e || e.key.keysym.sym == SDLK_RETURN ||
                                 e.key.keysym.sym == SDLK_KP_ENTER))
        pointer_.Confirm(layout);
      break;
    default:
      break;
  }
}

// Calls SDL only on a change. textInput_ starts false, which matches the stop in the constructor.
void EventPump::SyncTextInput() {
  bool want = pointer_.Focused() != nullptr;
  if (want == textInput_) return;
  textInput_ = want;
  if (want) SDL_StartTextInput();
  else SDL_StopTextInput();
}

}  // namespace engine

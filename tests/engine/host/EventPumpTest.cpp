// The window's events reach the game: keys and the mouse go to engine::Input, presses on
// widgets go to the widgets and not to the view, typing goes to the focused field only.

#include <gtest/gtest.h>

#include "engine/host/EventPump.h"
#include "engine/host/Window.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/PointerPanel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Widgets.h"
#include "tests/support/PressCounter.h"
#include "tests/support/SdlEvents.h"

namespace engine::test {
namespace {

struct EventPumpTest : ::testing::Test {
  std::string error;
  std::unique_ptr<Window> window = Window::Open({640, 360, false, false, "test"}, error);
  VirtualClock clock;
  World world{clock};
  Input input{world};
  UiLayout layout;
  std::unique_ptr<EventPump> pump;
  mvtest::PressCounter* counter = nullptr;

  void SetUp() override {
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->DrawableSize(), Vec2(640, 360));
    pump = std::make_unique<EventPump>(*window);
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    registry.Register<mvtest::PressCounter>();
    AssetStore assets{MV_TEST_DIR};
    Staging staging;
    LoadContext ctx("pump.json", assets, registry);
    // A button in the bottom-left quarter of the window and a text field in the top-left.
    BuildObjects(world, staging, Json::parse(R"({"objects": [
      {"id": "gm", "components": [{"type": "PressCounter"}]},
      {"id": "canvas", "components": [{"type": "Canvas"}]},
      {"id": "button", "parent": "#canvas", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]}},
        {"type": "Image"}, {"type": "Button", "fields": {"onClick": [{"target": "#gm/PressCounter", "call": "Count"}]}}]},
      {"id": "field", "parent": "#canvas", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}},
        {"type": "Image"}, {"type": "InputField"}]}]})"), ctx);
    world.Commit(staging);
    counter = world.Find("gm")->GetComponent<mvtest::PressCounter>();
    layout.Update(world, {640, 360});
  }
  void Send(SDL_Event e) { pump->Handle(e, world, layout, &input); }
  void Key(SDL_Keycode key, bool down) { Send(mvtest::KeyEvent(key, down)); }
  // SDL's window coordinates: y runs down.
  void Mouse(int x, int y, bool down) { Send(mvtest::MouseButtonEvent(x, y, down)); }
  void Type(const char* text) { Send(mvtest::TextInputEvent(text)); }
};

TEST_F(EventPumpTest, KeysReachInputAsGameKeys) {
  const std::pair<SDL_Keycode, engine::Key> keys[] = {{SDLK_w, Key::W},       {SDLK_LEFT, Key::Left},
                                                      {SDLK_SPACE, Key::Space}, {SDLK_LSHIFT, Key::LeftShift},
                                                      {SDLK_RETURN, Key::Return}};
  for (auto [sdl, key] : keys) {
    Key(sdl, true);
    EXPECT_TRUE(input.GetKey(key)) << static_cast<int>(key);
    Key(sdl, false);
    EXPECT_FALSE(input.GetKey(key)) << static_cast<int>(key);
  }
}

TEST_F(EventPumpTest, APressOnAWidgetPressesItAndIsNoTouch) {
  Mouse(100, 300, true);  // bottom left: the button
  Mouse(100, 300, false);
  input.Update();
  EXPECT_EQ(counter->presses, 1);
  EXPECT_EQ(input.TouchCount(), 0);
  Mouse(500, 100, true);  // the 3D view: a touch, which the view turns into look
  input.Update();
  EXPECT_EQ(counter->presses, 1);
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, kMouseFingerId);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(500, 260));
  Mouse(500, 100, false);
}

TEST_F(EventPumpTest, TypingGoesToTheFocusedFieldAndNotToMovement) {
  Mouse(100, 50, true);
  Mouse(100, 50, false);
  auto* field = world.Find("field")->GetComponent<InputField>();
  ASSERT_EQ(pump->Pointer().Focused(), field);
  Key(SDLK_w, true);
  Type("w");
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_EQ(field->GetText(), "w");
  Key(SDLK_BACKSPACE, true);
  EXPECT_EQ(field->GetText(), "");
  // Escape leaves the field, and movement keys are game keys again.
  Key(SDLK_ESCAPE, true);
  EXPECT_EQ(pump->Pointer().Focused(), nullptr);
  Key(SDLK_w, true);
  EXPECT_TRUE(input.GetKey(Key::W));
}

TEST_F(EventPumpTest, PointerIsFreeForPanelsAndAfterEscapeAndLockedForLookOtherwise) {
  Cursor::SetLockState(CursorLockMode::Locked);  // the game wants mouse look
  auto sync = [&] { pump->Pump(world, layout, &input); };
  sync();
  EXPECT_TRUE(pump->PointerLocked());
  // A panel that wants the pointer frees it while shown.
  GameObject* panel = world.CreateObject("panel");
  panel->AddComponent<PointerPanel>();
  sync();
  EXPECT_FALSE(pump->PointerLocked());
  panel->SetActive(false);
  sync();
  EXPECT_TRUE(pump->PointerLocked());
  // Escape frees it to reach the HUD; a click on the view takes it back and is nothing else.
  Key(SDLK_ESCAPE, true);
  EXPECT_FALSE(pump->PointerLocked());
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 300;
  move.motion.y = 100;
  move.motion.xrel = 40;
  Send(move);
  input.Update();
  EXPECT_EQ(input.MouseDelta(), Vec2(0.0f)) << "a free pointer does not look";
  Mouse(500, 100, true);
  EXPECT_TRUE(pump->PointerLocked());
  input.Update();
  EXPECT_EQ(input.TouchCount(), 0);
  Mouse(500, 100, false);
  Cursor::SetLockState(CursorLockMode::None);
  sync();
  EXPECT_FALSE(pump->PointerLocked());
}

TEST_F(EventPumpTest, TabAndEnterWorkTheWidgetsFromTheKeyboard) {
  auto* field = world.Find("field")->GetComponent<InputField>();
  Key(SDLK_RETURN, true);  // nothing focused, no prompt: nothing pressed
  EXPECT_EQ(counter->presses, 0);
  Key(SDLK_TAB, true);  // the button, first in drawing order
  EXPECT_NE(pump->Pointer().KeyFocused(layout), nullptr);
  Key(SDLK_RETURN, true);
  EXPECT_EQ(counter->presses, 1);
  Key(SDLK_TAB, true);  // the field takes the keyboard
  EXPECT_EQ(pump->Pointer().Focused(), field);
  EXPECT_EQ(pump->Pointer().KeyFocused(layout), nullptr);
  Key(SDLK_RETURN, true);
  EXPECT_EQ(counter->presses, 1);
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_TAB;
  back.key.keysym.mod = KMOD_LSHIFT;
  Send(back);  // Shift+Tab: back to the button
  EXPECT_EQ(pump->Pointer().Focused(), nullptr);
  Key(SDLK_RETURN, true);
  EXPECT_EQ(counter->presses, 2);
}

TEST_F(EventPumpTest, QuitAndFocusReachTheGame) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Key(SDLK_d, true);
  Send(e);
  EXPECT_FALSE(input.GetKey(Key::D));  // held keys are let go when focus goes
  e = {};
  e.type = SDL_QUIT;
  Send(e);
  EXPECT_TRUE(pump->QuitRequested());
}

}  // namespace
}  // namespace engine::test

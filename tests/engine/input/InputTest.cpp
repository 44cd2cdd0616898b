// Input: touch phases, the on-screen joystick, the four actions and the control scheme.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PlayerInput.h"
#include "engine/input/ScreenJoystick.h"
#include "engine/platform/Application.h"

namespace engine::test {
namespace {

struct InputTest : ::testing::Test {
  VirtualClock clock;
  World world{clock};
  Input input{world};
  // A round size makes fractions of the screen easy to turn into pixels. The size is static and
  // outlives the fixture, so TearDown sets another one for whatever runs next.
  void SetUp() override { Screen::SetSize(1000, 500); }
  void TearDown() override { Screen::SetSize(1280, 720); }
};

struct Seen {
  TouchPhase phase;
  Vec2 delta;
};

TEST_F(InputTest, TouchesGoThroughTheirPhasesOneFrameAtATime) {
  input.TouchDown(7, {100, 100});
  world.Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  // The finger sent nothing new, so Began lasts exactly one frame and turns into Stationary.
  world.Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  input.TouchMove(7, {110, 95});
  input.TouchMove(7, {130, 90});  // two moves in one frame add up
  world.Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // From (100, 100) to (130, 90): the steps (10, -5) and (20, -5) add up to (30, -10).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(30, -10));
  world.Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));
  input.TouchUp(7);
  // An ended touch stays listed for one frame so that the game can see the end, and is gone in the
  // next.
  world.Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  world.Frame();
  EXPECT_EQ(input.TouchCount(), 0);

  input.TouchDown(1, {0, 0});
  input.TouchDown(2, {50, 50});
  input.TouchUp(1);  // a tap inside one frame: begins now, ends next frame
  world.Frame();
  // Touch 1 still counts although its finger is already up; dropping it would hide quick taps from
  // code that looks once a frame.
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  input.TouchCancel(2);
  world.Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Canceled);
  world.Frame();
  EXPECT_EQ(input.TouchCount(), 0);
}

TEST_F(InputTest, AMouseDragIsASingleTouchOfTheKeyboardMouseScheme) {
  // Places the pointer with no movement before the press, so the drag below is measured from (200,
  // 200).
  input.MouseMotion({200, 200}, {0, 0});
  input.SetMouseButton(MouseButton::Left, true);
  world.Frame();
  input.MouseMotion({205, 210}, {5, 10});
  world.Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, kMouseFingerId);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(5, 10));
  // The touch made from the mouse must not switch the scheme to Touch.
  EXPECT_EQ(input.CurrentControlScheme(), "KeyboardMouse");
  input.SetMouseButton(MouseButton::Left, false);
  world.Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, TheJoystickFollowsTheFingerThatTookIt) {
  GameObject* o = world.CreateObject("joystick");
  auto* stick = o->AddComponent<ScreenJoystick>();
  stick->anchor = {0.2f, 0.4f};  // centre (200, 200) on the 1000 x 500 screen
  stick->radius = 100;
  world.Frame();
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));

  input.TouchDown(3, {600, 300});  // elsewhere on the screen: not the joystick's
  world.Frame();
  EXPECT_FALSE(stick->IsHeld());
  input.TouchDown(4, {250, 200});
  world.Frame();
  EXPECT_TRUE(stick->IsHeld());
  // 50 pixels right of the centre over a radius of 100 gives 0.5.
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.5f);
  input.TouchMove(4, {500, 200});  // far past the rim: held to length 1
  input.TouchMove(3, {0, 0});      // the other finger changes nothing
  world.Frame();
  // 300 pixels over the radius would be 3, cut back to 1.
  EXPECT_FLOAT_EQ(stick->Horizontal(), 1.0f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
  input.TouchMove(4, {200, 100});
  world.Frame();
  // Screen y runs up here: 100 is a full radius below the centre at 200.
  EXPECT_FLOAT_EQ(stick->Vertical(), -1.0f);
  input.TouchUp(4);
  world.Frame();
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));

  input.TouchDown(5, {200, 300});
  world.Frame();
  EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
  o->SetActive(false);
  // Read without a frame in between, so hiding the object has to reset the stick by itself.
  EXPECT_EQ(stick->Direction(), Vec2(0, 0)) << "hidden: back to rest";
  o->SetActive(true);
  world.Frame();
  // Finger 5 has been resting on the stick all along; taking hold needs a touch that begins while
  // the stick is active.
  EXPECT_FALSE(stick->IsHeld()) << "a finger already down does not take it";

  stick->deadZone = 0.2f;
  input.TouchDown(6, {210, 200});
  world.Frame();
  EXPECT_TRUE(stick->IsHeld());
  // 10 pixels over 100 is 0.1, inside the dead zone of 0.2: the finger holds the stick, but the
  // direction stays zero.
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  // The finger has to let go first, or finger 8 below could not take the stick.
  input.TouchUp(6);
  world.Frame();

  stick->rotation = 180;  // turned upside down on the screen: its axes turn with it
  input.TouchDown(8, {300, 200});
  world.Frame();
  // The finger pushes to (1, 0) on the screen, which is (-1, 0) along axes turned by 180 degrees.
  // The tolerance covers the rounding of the rotation.
  EXPECT_NEAR(stick->Horizontal(), -1.0f, 1e-6f);
  EXPECT_NEAR(stick->Vertical(), 0.0f, 1e-6f);
}

TEST_F(InputTest, MovementKeysPushTheJoystickWhileNoFingerHoldsIt) {
  auto* stick = world.CreateObject("joystick")->AddComponent<ScreenJoystick>();
  stick->anchor = {0.2f, 0.4f};
  stick->radius = 100;
  input.KeyDown(Key::D);
  world.Frame();
  EXPECT_EQ(stick->Direction(), Vec2(1, 0));
  input.KeyDown(Key::Up);
  world.Frame();
  // Right and up together would be (1, 1), with length 1.41; scaled to length 1 each axis is
  // 0.7071.
  EXPECT_NEAR(stick->Horizontal(), 0.7071f, 1e-4f);
  EXPECT_NEAR(stick->Vertical(), 0.7071f, 1e-4f);
  input.TouchDown(1, {200, 150});  // a finger takes over from the keys
  world.Frame();
  // Both keys are still down, yet only the finger counts: 50 pixels below the centre over 100 is
  // -0.5.
  EXPECT_EQ(stick->Direction(), Vec2(0, -0.5f));
  input.TouchUp(1);
  input.KeyUp(Key::Up);
  world.Frame();
  // With the finger gone the keys steer again, and D is the one still held.
  EXPECT_EQ(stick->Direction(), Vec2(1, 0));
  stick->rotation = 180;  // keys push it on the screen, like a finger, so its own axes turn
  world.Frame();
  EXPECT_NEAR(stick->Horizontal(), -1.0f, 1e-6f);
  input.KeyUp(Key::D);
  world.Frame();
  EXPECT_NEAR(glm::length(stick->Direction()), 0.0f, 1e-6f);
}

// Writes each action it receives as text, so one comparison checks the names, the values and their
// order. It sits on the same object as the PlayerInput.
struct ActionLog : Component, InputReceiver {
  MV_COMPONENT(ActionLog)
 public:
  std::vector<std::string> seen;
  void OnInputAction(std::string_view action, const InputValue& v) override {
    std::string s(action);
    // These two actions carry a vector, the others a button state, so the value is read according
    // to the action. to_string prints six decimals, which the expected strings must match.
    if (action == action::kMove || action == action::kLook) {
      s += "(" + std::to_string(v.Vector2().x) + "," + std::to_string(v.Vector2().y) + ")";
    } else {
      s += v.IsPressed() ? "(down)" : "(up)";
    }
    seen.push_back(s);
  }
};

TEST_F(InputTest, ActionsFireWhenTheirValueChanges) {
  GameObject* o = world.CreateObject("player");
  auto* player = o->AddComponent<PlayerInput>();
  auto* log = o->AddComponent<ActionLog>();
  world.Frame();
  EXPECT_TRUE(log->seen.empty());

  input.KeyDown(Key::W);
  input.KeyDown(Key::D);
  input.KeyDown(Key::Space);
  world.Frame();
  // W and D give a diagonal of length 1. The text is made by the same to_string call, so both
  // sides round alike.
  std::string diagonal = std::to_string(1 / std::sqrt(2.0f));
  EXPECT_EQ(log->seen, (std::vector<std::string>{"Move(" + diagonal + "," + diagonal + ")", "Jump(down)"}));
  log->seen.clear();
  world.Frame();
  EXPECT_TRUE(log->seen.empty()) << "held keys fire nothing more";

  input.KeyUp(Key::W);
  input.KeyUp(Key::D);
  input.KeyUp(Key::Space);
  input.KeyDown(Key::LeftShift);
  input.MouseMotion({0, 0}, {30, 20});  // the mouse up looks up
  world.Frame();
  // The mouse delta (30, 20) arrives as (3, -2): a tenth of it, with y turned over. The actions
  // come as Move, Look, Jump, Sprint, not in the order in which the input was fed.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"Move(0.000000,0.000000)", "Look(3.000000,-2.000000)", "Jump(up)",
                                                 "Sprint(down)"}));
  log->seen.clear();
  world.Frame();
  // Mouse movement lasts one frame, so Look falls back to zero, and that is a change too. The held
  // Shift adds nothing.
  EXPECT_EQ(log->seen, (std::vector<std::string>{"Look(0.000000,0.000000)"}));
  EXPECT_EQ(player->CurrentControlScheme(), "KeyboardMouse");

  log->seen.clear();
  input.SetGamepadAxis(GamepadAxis::LeftX, -1);
  input.SetGamepadAxis(GamepadAxis::RightY, 0.05f);  // inside the dead zone
  world.Frame();
  EXPECT_EQ(log->seen, (std::vector<std::string>{"Move(-1.000000,0.000000)"}));
  EXPECT_EQ(player->CurrentControlScheme(), "Gamepad");
}

TEST_F(InputTest, TheSchemeStartsFromThePlatformAndFollowsTheLastDevice) {
  EXPECT_EQ(input.CurrentControlScheme(), "KeyboardMouse");
  // Set before the Input below is built, because the starting scheme is checked before any device
  // is used. The override is static, so it has to be cleared at the end.
  Application::SetPlatformOverride(RuntimePlatform::Android);
  {
    VirtualClock c;
    World w{c};
    Input phone{w};
    EXPECT_EQ(phone.CurrentControlScheme(), "Touch");
    phone.SetGamepadButton(GamepadButton::South, true);
    // The scheme follows the device at once; no frame runs between these calls.
    EXPECT_EQ(phone.CurrentControlScheme(), "Gamepad");
    phone.TouchDown(1, {1, 1});
    EXPECT_EQ(phone.CurrentControlScheme(), "Touch");
    phone.KeyDown(Key::A);
    EXPECT_EQ(phone.CurrentControlScheme(), "KeyboardMouse");
  }
  Application::ClearPlatformOverride();
}

struct FocusLog : Component {
  MV_COMPONENT(FocusLog)
 public:
  std::vector<bool> seen;

 protected:
  void OnFocusChange(bool focused) override { seen.push_back(focused); }
};

TEST_F(InputTest, LosingFocusLetsGoOfHeldControls) {
  auto* log = world.CreateObject("listener")->AddComponent<FocusLog>();
  input.KeyDown(Key::W);
  input.MouseMotion({10, 10}, {});
  input.SetMouseButton(MouseButton::Left, true);
  world.Frame();
  input.FocusChanged(false);
  world.Frame();
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
  // The drag was broken off, not finished, so its touch reads Canceled and not Ended.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  input.FocusChanged(true);
  // The second entry is there without another frame, so listeners are told from within
  // FocusChanged.
  EXPECT_EQ(log->seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace engine::test

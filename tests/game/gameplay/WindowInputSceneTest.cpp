// The game's scenes played through the window's event pump, as a player's keys and mouse reach
// them: the keyboard reaches only what the pointer can, the scene loads run once however often
// they are asked for, the world takes no input while a screen owns it, and mouse look works from
// the first frame of play.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Toast.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/host/EventPump.h"
#include "engine/host/Window.h"
#include "engine/ui/Widgets.h"
#include "game/gameplay/GameManager.h"
#include "game/hud/TimerManager.h"
#include "game/gameplay/UIManager.h"
#include "tests/game/LevelFixture.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/SdlEvents.h"

namespace {

using engine::Prefs;
using engine::Vec3;

struct WindowInputSceneTest : mvtest::HeadlessGame {
  std::string error;
  std::unique_ptr<engine::Window> window = engine::Window::Open({1280, 720, false, false, "test"}, error);
  std::unique_ptr<engine::EventPump> pump;
  engine::NullAudioOutput sounds;

  void SetUp() override {
    ASSERT_TRUE(window) << error;
    pump = std::make_unique<engine::EventPump>(*window);
    engine::Audio::SetOutput(&sounds);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);  // as a launch finds it
    mvtest::LevelTest::StartAfresh();
  }
  void TearDown() override { engine::Audio::SetOutput(nullptr); }

  void Send(const SDL_Event& e) { pump->Handle(e, World(), Layout(), &Runtime().Input()); }
  void KeyEvent(SDL_Keycode key, bool down, bool shift = false) {
    Send(mvtest::KeyEvent(key, down, shift ? KMOD_LSHIFT : KMOD_NONE));
  }
  void Key(SDL_Keycode key, bool shift = false) {
    KeyEvent(key, true, shift);
    KeyEvent(key, false, shift);
  }
  void Type(const char* text) { Send(mvtest::TextInputEvent(text)); }
  // A left click at SDL's window coordinates (y down).
  void Click(int x, int y) {
    for (bool down : {true, false}) Send(mvtest::MouseButtonEvent(x, y, down));
  }
  void ClickOn(std::string_view widget) {
    const engine::UiNode* node = Layout().Find(Find(widget));
    ASSERT_NE(node, nullptr) << widget << " is not shown";
    const engine::Vec2 middle = node->rect.Center();
    Click(static_cast<int>(middle.x), 720 - static_cast<int>(middle.y));
  }
  void MouseMotion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 640;
    e.motion.y = 360;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    Send(e);
  }
  // Frames as the window runs them: the pump's events, then the frame.
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) {
      pump->Pump(World(), Layout(), &Runtime().Input());
      StepFrames(1);
    }
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  // Tab until the named button has the frame (each Tab fails the test when it is not reached).
  void TabTo(std::string_view button) {
    const engine::Button* want = Get<engine::Button>(button);
    for (int tabs = 0; Framed() != want; ++tabs) {
      ASSERT_LT(tabs, 40) << "Tab never reaches " << button;
      Key(SDLK_TAB);
    }
  }
  // The button the window's Enter presses now (the yellow frame), or nullptr.
  engine::Button* Framed() { return pump->Pointer().KeyFocused(Layout()); }
  Vec3 Player() { return Find("Player")->GetTransform().Position(); }

  // The stored level's scene, its opening conversation over.
  void Play(int level) {
    Prefs::SetInt("Level", level);
    LoadScene(2);
    Seconds(2.1);
    ASSERT_TRUE(Find("Level" + std::to_string(level))->ActiveSelf());
    FinishConversation();
  }
  // The countdown runs out (its last second on the clock), and the fail screen shows.
  void RunOutOfTime() {
    TimerManager::Instance->timeRemaining = 1.0f;
    Seconds(1.1);
    ASSERT_TRUE(Shown("LevelFail"));
  }
  void StepInto(std::string_view object) {
    const Vec3 at = Find(object)->GetTransform().Position();
    Find("Player")->GetTransform().SetPosition({at.x, 0.05f, at.z});
    Frames(3);
  }
  // Level 1 played to its level-complete screen by the keys.
  void FinishLevel1() {
    Play(1);
    for (int n = 1; n <= 9; ++n) {
      StepInto("Bucket" + std::to_string(n));
      Key(SDLK_e);
    }
    FinishConversation();
    StepInto("BucketsPlaceLocation");
    Key(SDLK_e);
    FinishConversation();
    Seconds(3.1);
    ASSERT_TRUE(Shown("LevelComplete"));
  }
};

TEST_F(WindowInputSceneTest, EnterTwiceOnNextStoresTheNextLevelOnceBehindOneLoad) {
  FinishLevel1();
  TabTo("NextButton");
  Key(SDLK_RETURN);
  EXPECT_TRUE(Shown("LoadingScreen"));
  EXPECT_EQ(Framed(), nullptr) << "the loading panel covers the screen's buttons";
  Key(SDLK_RETURN);
  Key(SDLK_TAB);
  Key(SDLK_RETURN);
  EXPECT_EQ(Prefs::GetInt("Level"), 2);
  Seconds(1.5);
  EXPECT_EQ(Prefs::GetInt("Level"), 2) << "level 2 is next, not skipped";
  Seconds(2.5);
  EXPECT_TRUE(Find("Level2")->ActiveSelf());
}

TEST_F(WindowInputSceneTest, TheFailScreenTakesTheKeysFromTheWorldAndReplayRunsAloneBehindItsLoad) {
  Play(2);
  StepInto("VillageDock");
  ASSERT_TRUE(Shown("InteractionPrompt"));
  ASSERT_EQ(TextOf("InteractionPrompt"), "Go to garden in boat");
  RunOutOfTime();

  // Neither walking nor the world's prompt under the screen.
  const Vec3 before = Player();
  KeyEvent(SDLK_w, true);
  Seconds(1);
  KeyEvent(SDLK_w, false);
  Frames(5);
  EXPECT_NEAR(Player().x, before.x, 1e-3f);
  EXPECT_NEAR(Player().z, before.z, 1e-3f);
  Key(SDLK_e);
  Frames(2);
  EXPECT_FALSE(Shown("CrossingText")) << "no boat trip behind the fail screen";
  EXPECT_FALSE(GameManager::Instance->IsPlayerInGarden());

  // Tab reaches the screen's buttons only; after Replay the loading panel covers them.
  TabTo("ReplayButton");
  const engine::GameObject* screen = Find("LevelFail");
  for (int tabs = 0; tabs < 6; ++tabs) {
    Key(SDLK_TAB);
    const engine::Button* focus = Framed();
    ASSERT_NE(focus, nullptr);
    const engine::GameObject* o = &focus->GetGameObject();
    while (o && o != screen) o = o->Parent();
    EXPECT_EQ(o, screen) << focus->GetGameObject().Name() << " is under the screen";
  }
  TabTo("ReplayButton");
  Key(SDLK_RETURN);
  ASSERT_TRUE(Shown("LoadingScreen"));
  Key(SDLK_TAB);
  Key(SDLK_RETURN);
  Key(SDLK_e);
  EXPECT_EQ(Prefs::GetInt("SignedIn", 0), 0) << "Home did not run";
  KeyEvent(SDLK_d, true);
  Seconds(0.5);
  KeyEvent(SDLK_d, false);
  EXPECT_NEAR(Player().x, before.x, 1e-3f) << "no walking behind the loading panel";
  Seconds(2);
  EXPECT_EQ(Runtime().Scenes().ActiveSceneBuildIndex(), 2) << "the level again, not the menu";
  EXPECT_EQ(Prefs::GetInt("Level"), 2);
}

TEST_F(WindowInputSceneTest, ThePlayerStandsStillDuringTheIntro) {
  Prefs::DeleteKey("IntroPlayed");
  LoadScene(2);
  Frames(2);
  ASSERT_TRUE(Shown("BeginAdventureText"));
  const Vec3 before = Player();
  KeyEvent(SDLK_w, true);
  Seconds(1.5);
  EXPECT_NEAR(Player().z, before.z, 1e-3f) << "walking unseen during the intro";
  EXPECT_NEAR(Player().x, before.x, 1e-3f);
  Seconds(0.5);
  ASSERT_FALSE(Shown("BeginAdventureText"));
  Seconds(0.5);
  FinishConversation();  // level 1 opens with one
  Seconds(0.5);
  KeyEvent(SDLK_w, false);
  EXPECT_GT(glm::length(Player() - before), 0.5f) << "the held key walks once the intro is over";
}

TEST_F(WindowInputSceneTest, ThePointerIsLockedFromTheFirstFrameOfPlayAndTheMouseTurnsTheView) {
  Play(1);
  Frames(2);
  EXPECT_TRUE(pump->PointerLocked()) << "no panel is shown: mouse look";
  const engine::Transform& target = Find("PlayerCameraRoot")->GetTransform();
  const engine::Quat before = target.Rotation();
  MouseMotion(120, 0);
  Frames(2);
  EXPECT_LT(glm::dot(before, target.Rotation()), 0.999f) << "the view turned";
}

TEST_F(WindowInputSceneTest, TheViewComesInFrontOfAHouseBehindThePlayerAndGoesBackOutWhenTurnedAway) {
  Play(1);
  Frames(2);
  ASSERT_TRUE(pump->PointerLocked());
  // The player stands with a house where the camera would be, 6.5 m behind.
  const engine::Transform& target = Find("PlayerCameraRoot")->GetTransform();
  const engine::Transform& camera = Find("Main Camera")->GetTransform();
  Vec3 ahead = target.Forward();
  ahead = glm::normalize(Vec3(ahead.x, 0, ahead.z));
  const Vec3 house = Find("House7")->GetTransform().Position();
  Find("Player")->GetTransform().SetPosition(house + ahead * 6.5f + Vec3(0, 0.05f, 0));
  Frames(2);
  const auto back = [&] { return glm::length(camera.Position() - target.Position()); };
  EXPECT_LT(back(), 5.0f) << "in front of the house";
  EXPECT_FALSE(engine::Physics::CheckSphere(camera.Position(), 0.25f, engine::LayerMask::Everything()))
      << "not inside a model";

  // Turned round with the mouse, the way back is clear: out again, step by step.
  MouseMotion(1800, 0);
  Frames(1);
  const float firstStep = back();
  Seconds(2);
  EXPECT_LT(firstStep, 6.0f) << "not out at once";
  EXPECT_NEAR(back(), 6.5f, 0.7f);
}

TEST_F(WindowInputSceneTest, AClickOfTheLockedPointerSaysHowToReachTheButtonsInEachLanguage) {
  const struct {
    int language;
    const char* hint;
  } cases[] = {{0, "Press Esc to use the buttons with the mouse"}, {1, "মাউস দিয়ে বোতাম চাপতে Esc চাপো"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    Prefs::SetInt("Language", c.language);
    Play(1);
    Frames(2);
    ASSERT_TRUE(pump->PointerLocked());
    engine::Toast::Clear();
    ClickOn("LeaderboardButton");
    Frames(1);
    ASSERT_EQ(engine::Toast::History().size(), 1u);
    EXPECT_EQ(engine::Toast::History().back().text, c.hint);
    EXPECT_FALSE(Shown("Leaderboard")) << "the locked pointer steers the view, it reaches no button";
    ClickOn("LeaderboardButton");
    Frames(1);
    EXPECT_EQ(engine::Toast::History().size(), 1u) << "a hint still shown is not stacked";
    Seconds(2.1);
    ClickOn("LeaderboardButton");
    Frames(1);
    EXPECT_EQ(engine::Toast::History().size(), 2u);
  }
  // What the hint says: Esc frees the pointer, and the top bar's buttons take clicks.
  Key(SDLK_ESCAPE);
  Frames(1);
  EXPECT_FALSE(pump->PointerLocked());
  ClickOn("LeaderboardButton");
  Frames(1);
  EXPECT_TRUE(Shown("Leaderboard"));
}

TEST_F(WindowInputSceneTest, EnterInTheSignInFormMovesOnAndInTheLastFieldSignsIn) {
  LoadScene(1);
  Seconds(2.2);
  ClickOn("SignInButton");
  Frames(1);
  ClickOn("EmailField");
  Type("a@b.c");
  Key(SDLK_RETURN);
  Type("secret");
  EXPECT_EQ(Get<engine::InputField>("EmailField")->GetText(), "a@b.c");
  EXPECT_EQ(Get<engine::InputField>("PasswordField")->GetText(), "secret");
  EXPECT_EQ(TextOf("LoginWarning"), "");
  Key(SDLK_RETURN);
  Frames(2);
  EXPECT_EQ(TextOf("LoginWarning"), "Login Failed!") << "the form was sent (no services here)";
  KeyEvent(SDLK_w, true);
  EXPECT_TRUE(Runtime().Input().GetKey(engine::Key::W)) << "the field let go of the keyboard";
  KeyEvent(SDLK_w, false);
}

}  // namespace

// The widget data model: fill clamping, bindings run by a press, typing into a field.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/Widgets.h"
#include "tests/support/PressCounter.h"

namespace engine::test {
namespace {

// Declaration order matters here: world is constructed from clock, so clock has to be initialised
// before it and is destroyed after it.
struct WidgetsTest : ::testing::Test {
  VirtualClock clock;
  World world{clock};
  ComponentRegistry registry;
  AssetStore assets{MV_TEST_DIR};
  WidgetsTest() {
    RegisterUiComponents(registry);
    registry.Register<mvtest::PressCounter>();
  }
  // Builds the objects into a staging area and then commits them to the world in one go. Only the
  // first root is returned, so the JSON needs at least one object, and tests look up the others by
  // id through world.Find.
  GameObject* Load(const char* json) {
    Staging staging;
    LoadContext ctx("ui.json", assets, registry);
    auto roots = BuildObjects(world, staging, Json::parse(json), ctx);
    world.Commit(staging);
    return roots.front();
  }
};

TEST_F(WidgetsTest, FillAmountStaysWithinZeroAndOne) {
  auto* image = world.CreateObject("bar")->AddComponent<Image>();
  // Pairs of input and expected amount: -1 is raised to 0, 1.5 is cut to 1, and 0.25 and the bound
  // 1 pass unchanged.
  const float cases[][2] = {{0.25f, 0.25f}, {-1.0f, 0.0f}, {1.5f, 1.0f}, {1.0f, 1.0f}};
  for (auto [in, out] : cases) {
    image->SetFillAmount(in);
    EXPECT_EQ(image->FillAmount(), out) << in;
  }
  // A scene field reaches the image through loading rather than a direct setter call, so the clamp
  // is checked there too: 3 becomes 1.
  GameObject* loaded = Load(R"({"objects": [{"id": "bar", "components": [{"type": "Image", "fields": {"fillAmount": 3}}]}]})");
  EXPECT_EQ(loaded->GetComponent<Image>()->FillAmount(), 1.0f);
}

TEST_F(WidgetsTest, PressingAButtonRunsItsBindingsWithTheirArguments) {
  GameObject* root = Load(R"({"objects": [
    {"id": "gm", "components": [{"type": "PressCounter"}]},
    {"id": "high", "components": [{"type": "Text", "fields": {"text": "High"}},
       {"type": "Button", "fields": {"onClick": [{"target": "#gm/PressCounter", "call": "Count"},
                                                {"target": "#gm/PressCounter", "call": "SetQuality", "arg": 2}]}}]}]})");
  // The counter is found on the returned root because "gm" is listed first in the scene.
  auto* counter = root->GetComponent<mvtest::PressCounter>();
  auto* button = world.Find("high")->GetComponent<Button>();
  button->Press();
  EXPECT_EQ(counter->presses, 1);
  EXPECT_EQ(counter->quality, 2);
  // The two refusals are tested one at a time. Interactable is restored before the object is
  // hidden, so the last press can be refused only for being inactive, and presses stays at 1.
  button->interactable = false;
  button->Press();
  button->interactable = true;
  world.Find("high")->SetActive(false);  // a hidden button cannot be pressed
  button->Press();
  EXPECT_EQ(counter->presses, 1);
}

TEST_F(WidgetsTest, ButtonsShowAndHidePanelsThroughTheirSwitch) {
  Load(R"({"objects": [
    {"id": "shop", "active": false, "components": [{"type": "ActiveSwitch"}]},
    {"id": "open", "components": [{"type": "Button", "fields": {"onClick": [{"target": "#shop/ActiveSwitch", "call": "Show"}]}}]},
    {"id": "close", "components": [{"type": "Button", "fields": {"onClick": [{"target": "#shop/ActiveSwitch", "call": "Hide"}]}}]},
    {"id": "toggle", "components": [{"type": "Button", "fields": {"onClick": [{"target": "#shop/ActiveSwitch", "call": "Toggle"}]}}]}]})");
  GameObject* shop = world.Find("shop", true);
  struct Step {
    const char* button;
    bool shown;
  } steps[] = {{"open", true}, {"open", true}, {"close", false}, {"toggle", true}, {"toggle", false}};
  // The steps share one panel, so their order counts: the second "open" finds it already shown and
  // must leave it so, and the toggles start from the hidden state that "close" left.
  for (const auto& step : steps) {
    world.Find(step.button)->GetComponent<Button>()->Press();
    EXPECT_EQ(shop->ActiveSelf(), step.shown) << step.button;
  }
}

TEST_F(WidgetsTest, TextChangesCountOnlyRealChanges) {
  auto* text = world.CreateObject("label")->AddComponent<Text>();
  // The starting revision is read, not assumed, so the check holds whatever creation did to it.
  // Two identical SetText calls may raise it by one only.
  uint64_t r0 = text->Revision();
  text->SetText("শুরু");
  text->SetText("শুরু");
  EXPECT_EQ(text->Revision(), r0 + 1);
  text->SetColor(Color::Green());
  EXPECT_EQ(text->GetColor(), Color::Green());
}

TEST_F(WidgetsTest, InputFieldKeepsTextExactlyAsTypedAndHonoursItsLimit) {
  GameObject* o = Load(R"({"objects": [{"id": "pw", "components": [{"type": "InputField",
      "fields": {"content": "Password", "characterLimit": 3}}]}]})");
  auto* field = o->GetComponent<InputField>();
  EXPECT_TRUE(field->IsPassword());
  // The leading space counts as a character and is not trimmed. With "a" and the Bengali letter
  // the field holds three characters but five UTF-8 bytes, so a limit counted in bytes would have
  // refused the letter.
  field->Type(" a");
  field->Type("ক");
  field->Type("x");  // over the limit of three characters
  EXPECT_EQ(field->GetText(), " aক");
  field->Backspace();  // removes the whole Bengali letter
  EXPECT_EQ(field->GetText(), " a");
}

}  // namespace
}  // namespace engine::test

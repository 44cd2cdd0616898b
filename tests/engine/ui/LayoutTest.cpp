// Canvas layout, hit testing and pointer handling of widgets.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/Widgets.h"
#include "tests/support/PressCounter.h"

namespace engine::test {
namespace {

// Builds widgets of the engine's own components into a world.
void LoadWidgets(World& world, const char* json) {
  // The registry and store last just for this call, while the objects live on in world. The
  // component types must be registered before BuildObjects, which looks them up by the names in
  // the document.
  ComponentRegistry registry;
  RegisterUiComponents(registry);
  AssetStore assets{MV_TEST_DIR};
  Staging staging;
  LoadContext ctx("widgets.json", assets, registry);
  BuildObjects(world, staging, Json::parse(json), ctx);
  world.Commit(staging);
}

TEST(LayoutTest, RectanglesFollowAnchorsPivotAndOffsets) {
  const UiRect parent{{0, 0}, {1000, 500}};
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect expected;
  };
  // y grows upwards. Top left corner: the anchor (0, 1) is the point (0, 500); the offset (20,
  // -10) puts the pivot at (20, 490), and as the pivot is the top left, the 200x40 rectangle
  // reaches down to 450. Where the anchors lie apart, the size is added to the distance between
  // them: stretched, 1000 - 20 is 980 wide, leaving 10 on either side.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{450, 225}, {550, 275}}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {20, -10}, {200, 40}, {{20, 450}, {220, 490}}},
      {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {100, 20}, {{895, 5}, {995, 25}}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {{10, 5}, {990, 495}}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {{0, 440}, {1000, 500}}},
  };
  for (const auto& c : cases) {
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    UiRect r = rt.Place(parent);
    EXPECT_EQ(r, c.expected) << c.what << ": " << r.min.x << "," << r.min.y << " " << r.max.x << "," << r.max.y;
  }
}

TEST(LayoutTest, CanvasScaleBlendsWidthAndHeight) {
  Canvas c;
  // The default reference size is 1280x720, so this window gives a scale of 1.
  EXPECT_FLOAT_EQ(c.ScaleFactor({1280, 720}), 1);
  EXPECT_FLOAT_EQ(c.ScaleFactor({2560, 1440}), 2);
  EXPECT_FLOAT_EQ(c.ScaleFactor({640, 360}), 0.5f);
  // With match 0 the width alone counts: 2560 / 1280 = 2.
  c.match = 0;
  EXPECT_FLOAT_EQ(c.ScaleFactor({2560, 720}), 2);
  // With match 1 the height alone counts: 720 / 720 = 1.
  c.match = 1;
  EXPECT_FLOAT_EQ(c.ScaleFactor({2560, 720}), 1);
  c.match = 0.5f;
  // The blend is geometric: the square root of 2 * 1 is 1.414, where a plain average would give
  // 1.5.
  EXPECT_NEAR(c.ScaleFactor({2560, 720}), 1.41421f, 1e-4f);
}

// A 1280x720 canvas with a button (with a caption), a text field, a panel covering a second
// button, and a prompt pressed by the confirm keys.
struct WidgetScene : ::testing::Test {
  // Declared before world, which takes it in its constructor.
  VirtualClock clock;
  World world{clock};
  ComponentRegistry registry;
  AssetStore assets{MV_TEST_DIR};
  UiLayout layout;
  UiPointer pointer;
  mvtest::PressCounter* counter = nullptr;

  WidgetScene() {
    RegisterUiComponents(registry);
    // Needed before the document is built, because "gm" uses this type and the buttons bind to its
    // Count.
    registry.Register<mvtest::PressCounter>();
    Staging staging;
    LoadContext ctx("widgets.json", assets, registry);
    // Order among siblings matters: "panel" comes after "hidden" and so lies on top of it.
    // "hidden" is an active button that is merely covered, while "prompt" is the one that starts
    // inactive.
    BuildObjects(world, staging, Json::parse(R"({"objects": [
      {"id": "gm", "components": [{"type": "PressCounter"}]},
      {"id": "canvas", "components": [{"type": "Canvas"}]},
      {"id": "play", "parent": "#canvas", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [100, 100], "sizeDelta": [200, 80]}},
        {"type": "Image"}, {"type": "Button", "fields": {"onClick": [{"target": "#gm/PressCounter", "call": "Count"}]}}]},
      {"id": "caption", "parent": "#play", "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 0]}},
                                                          {"type": "Text", "fields": {"text": "Play"}}]},
      {"id": "email", "parent": "#canvas", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [400, 100], "sizeDelta": [300, 60]}},
        {"type": "Image"}, {"type": "InputField", "fields": {"characterLimit": 8}}]},
      {"id": "hidden", "parent": "#canvas", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [800, 100], "sizeDelta": [100, 100]}},
        {"type": "Button", "fields": {"onClick": [{"target": "#gm/PressCounter", "call": "Count"}]}}]},
      {"id": "panel", "parent": "#canvas", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [750, 50], "sizeDelta": [300, 300]}},
        {"type": "Image"}]},
      {"id": "turned", "parent": "#canvas", "transform": {"rotation": [0, 0, 90]}, "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                             "anchoredPosition": [1100, 550], "sizeDelta": [40, 200]}},
        {"type": "Image"}, {"type": "Button", "fields": {"onClick": [{"target": "#gm/PressCounter", "call": "Count"}]}}]},
      {"id": "turned-tip", "parent": "#turned", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0],
                                             "sizeDelta": [40, 40]}},
        {"type": "Image"}]},
      {"id": "prompt", "parent": "#canvas", "active": false, "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 200], "sizeDelta": [300, 60]}},
        {"type": "Text", "fields": {"text": "Talk"}},
        {"type": "Button", "fields": {"keyTarget": true, "onClick": [{"target": "#gm/PressCounter", "call": "Count"}]}}]}
    ]})"), ctx);
    world.Commit(staging);
    // Found after Commit, which is what puts the staged objects into the world.
    counter = world.Find("gm")->GetComponent<mvtest::PressCounter>();
  }
  // Tests call this again after they show or hide an object, because the pointer works from the
  // last computed layout and not from the world itself.
  void Layout(Vec2 screen = {1280, 720}) { layout.Update(world, screen); }
  // A full click, pressed and released at one point; tests that release elsewhere call Down and Up
  // themselves.
  void Click(Vec2 p) {
    pointer.Down(layout, p);
    pointer.Up(layout, p);
  }
};

TEST_F(WidgetScene, LayoutScalesWithTheWindowAndSkipsHiddenObjects) {
  Layout({2560, 1440});
  const UiNode* play = layout.Find(world.Find("play"));
  ASSERT_NE(play, nullptr);
  // The window is twice the reference size, so 200x80 at (100, 100) becomes 400x160 at (200, 200).
  EXPECT_EQ(play->rect, (UiRect{{200, 200}, {600, 360}}));
  EXPECT_EQ(layout.Find(world.Find("caption"))->rect, play->rect);  // no RectTransform: fills its parent
  // The second argument makes Find return inactive objects too; without it the lookup would give
  // null and say nothing about the layout.
  EXPECT_EQ(layout.Find(world.Find("prompt", true)), nullptr);
  // Children come after their parent, so they draw over it.
  EXPECT_LT(play - layout.Nodes().data(), layout.Find(world.Find("caption")) - layout.Nodes().data());
}

TEST_F(WidgetScene, ClicksPressTheButtonUnderThemEvenThroughItsCaption) {
  Layout();
  Click({150, 130});  // on the caption, a child of the button
  EXPECT_EQ(counter->presses, 1);
  Click({10, 10});  // nothing there
  // The point lies in "hidden", 800 to 900 across, and also in "panel", 750 to 1050. The panel has
  // no button, yet it still takes the press.
  Click({850, 150});  // the panel covers the second button
  EXPECT_EQ(counter->presses, 1);
  // Pressed on the button, released elsewhere: no click.
  pointer.Down(layout, {150, 130});
  // Down on a button captures the pointer, and the click is decided by where Up happens.
  EXPECT_TRUE(pointer.Captured());
  pointer.Up(layout, {500, 500});
  EXPECT_EQ(counter->presses, 1);
  world.Find("panel")->SetActive(false);
  // The layout is computed again so that the hidden panel stops taking presses.
  Layout();
  Click({850, 150});
  EXPECT_EQ(counter->presses, 2);
}

// A 40x200 button turned a quarter left about its middle lies across, and its tip, laid out on
// its top edge, turns with it to the left: presses go where they are drawn.
TEST_F(WidgetScene, TurnedWidgetsTakePressesWhereTheyAreDrawn) {
  Layout();
  // Turned about (1100, 550), the button covers x 1000 to 1200 and y 530 to 570. Its tip, which
  // unturned would cover y 650 to 690, lands at x 960 to 1000, so (980, 550) is its middle. The
  // tip has no button of its own: a press on it counts for the parent.
  const struct {
    Vec2 point;
    bool pressed;
    const char* what;
  } cases[] = {
      {{1100, 550}, true, "the middle"},
      {{1190, 550}, true, "the turned length"},
      {{1100, 630}, false, "where the length would be unturned"},
      {{980, 550}, true, "the tip, turned about its parent's middle"},
      {{1100, 670}, false, "where the tip would be unturned"},
  };
  for (const auto& c : cases) {
    // The count keeps growing over the cases, so each one compares with the count just before its
    // click.
    int before = counter->presses;
    Click(c.point);
    EXPECT_EQ(counter->presses - before, c.pressed ? 1 : 0) << c.what;
  }
}

TEST_F(WidgetScene, AFieldTakesTheKeyboardWhenPressedAndLosesItElsewhere) {
  Layout();
  auto* field = world.Find("email")->GetComponent<InputField>();
  // No field has been pressed yet, so the text goes nowhere.
  pointer.Type("x");
  EXPECT_EQ(field->GetText(), "");
  Click({450, 120});
  ASSERT_EQ(pointer.Focused(), field);
  pointer.Type("ab");
  pointer.Type("সম");
  // Removes one whole character, the three bytes of "ম", and not a single byte, which would leave
  // broken UTF-8.
  pointer.Backspace();
  EXPECT_EQ(field->GetText(), "abস");
  // The field holds 3 characters, and 6 more would make 9. Taking as many as fit would have left
  // "abস12345".
  pointer.Type("123456");  // over the limit of 8: refused whole
  EXPECT_EQ(field->GetText(), "abস");
  // A press on nothing also takes the keyboard away.
  Click({10, 10});
  EXPECT_EQ(pointer.Focused(), nullptr);
}

TEST_F(WidgetScene, ConfirmKeysPressTheVisiblePromptOnly) {
  Layout();
  // The prompt is still inactive and has no node, so there is nothing for the key to press.
  EXPECT_FALSE(pointer.Confirm(layout));
  world.Find("prompt", true)->SetActive(true);
  // Without a new layout the prompt, though active, would not be found.
  Layout();
  EXPECT_TRUE(pointer.Confirm(layout));
  EXPECT_EQ(counter->presses, 1);
  // While a field has the keyboard, Enter and E are typing, not taps.
  Click({450, 120});
  // The prompt is still visible and its count must stay at 1: the focused field comes first.
  EXPECT_FALSE(pointer.Confirm(layout));
  EXPECT_EQ(counter->presses, 1);
}

// The group places its children itself: the anchored position (999, 999) of "a" has no effect,
// while each child keeps its own size.
TEST(LayoutGroupTest, ChildrenLineUpFromTheTopLeftAtTheirOwnSizeSkippingHiddenOnes) {
  VirtualClock clock;
  World world(clock);
  LoadWidgets(world, R"({"objects": [
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "row", "parent": "#canvas", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "anchoredPosition": [100, 100], "sizeDelta": [600, 200]}},
      {"type": "LayoutGroup", "fields": {"spacing": 10, "padding": [5, 20]}}]},
    {"id": "a", "parent": "#row", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [100, 50], "anchoredPosition": [999, 999]}}]},
    {"id": "gone", "parent": "#row", "active": false, "components": [{"type": "RectTransform", "fields": {"sizeDelta": [70, 70]}}]},
    {"id": "b", "parent": "#row", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [40, 80]}}]},
    {"id": "label", "parent": "#b"}
  ]})");
  UiLayout layout;
  layout.Update(world, {1280, 720});
  // Top-left of the row is (100, 300); padding 5 from the left, 20 from the top.
  EXPECT_EQ(layout.Find(world.Find("a"))->rect, (UiRect{{105, 230}, {205, 280}}));
  // Starts after "a" and the spacing: 105 + 100 + 10 = 215. Were the inactive "gone" counted, it
  // would start at 295. Tops line up at 280, so a height of 80 reaches down to 200.
  EXPECT_EQ(layout.Find(world.Find("b"))->rect, (UiRect{{215, 200}, {255, 280}}));
  // A child without a RectTransform fills its parent, also when the parent was placed by a group.
  EXPECT_EQ(layout.Find(world.Find("label"))->rect, layout.Find(world.Find("b"))->rect);

  world.Find("row")->GetComponent<LayoutGroup>()->direction = LayoutDirection::Vertical;
  layout.Update(world, {1280, 720});
  // Now "b" goes below "a", whose bottom is at 230: less the spacing of 10, its top is at 220, and
  // it is back at the left padding, x 105.
  EXPECT_EQ(layout.Find(world.Find("b"))->rect, (UiRect{{105, 140}, {145, 220}}));
  // One widget's rectangle alone is the one the whole layout gives it, at any window size.
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{1920, 1080}}) {
    // The second window is one and a half times the reference size, so RectOf has to apply the
    // canvas scale as well as the group's placing.
    layout.Update(world, screen);
    for (const char* id : {"a", "b", "label"})
      EXPECT_EQ(UiLayout::RectOf(*world.Find(id), screen), layout.Find(world.Find(id))->rect) << id;
  }
}

// Lines are the text's "\n"-separated parts, each 1.25 of the pixel size tall.
struct LineCounter : TextMeasure {
  // Leaves the width unused, so lines do not wrap and the expected heights can be worked out by
  // hand: "Talk" at 24 pixels is 1 * 1.25 * 24 = 30.
  float WrappedHeight(std::string_view text, int pixels, float) override {
    return static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1) * 1.25f * static_cast<float>(pixels);
  }
};

TEST(LayoutTest, ALabelThatGrowsToFitTakesTheHeightOfItsTextAboutItsPivot) {
  VirtualClock clock;
  World world{clock};
  // Two 300x60 prompts of size 24 at the bottom centre, one grown from its bottom edge, one from
  // its middle; a third that does not grow.
  LoadWidgets(world, R"({"objects": [
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "bottom", "parent": "#canvas", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                           "anchoredPosition": [0, 100], "sizeDelta": [300, 60]}},
      {"type": "Text", "fields": {"fontSize": 24, "growToFit": true}}, {"type": "Button"}]},
    {"id": "middle", "parent": "#canvas", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 60]}},
      {"type": "Text", "fields": {"fontSize": 24, "growToFit": true}}]},
    {"id": "fixed", "parent": "#canvas", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "sizeDelta": [300, 60]}},
      {"type": "Text", "fields": {"fontSize": 24}}]}
  ]})");
  // Declared before layout, which is given a pointer to it, so it is destroyed after layout.
  LineCounter lines;
  UiLayout layout;
  struct Case {
    const char* what;
    const char* text;
    Vec2 screen;
    bool measured;
    UiRect bottom, middle;
  };
  // The placed height is a minimum, and extra height is shared out by the pivot. At 132 tall,
  // "bottom" keeps its lower edge at 100 and reaches 232, while "middle" stays centred on 360 and
  // covers 294 to 426. The last row follows the tall ones, so heights measured earlier must not
  // linger once there is nothing to measure with.
  const Case cases[] = {
      // 1 line: 30 + a margin of half a line (12) is less than 60.
      {"one line keeps the placed height", "Talk", {1280, 720}, true, {{490, 100}, {790, 160}}, {{490, 330}, {790, 390}}},
      // 4 lines: 120 + 12.
      {"four lines", "a\nb\nc\nd", {1280, 720}, true, {{490, 100}, {790, 232}}, {{490, 294}, {790, 426}}},
      // Twice the pixels: 240 + 24.
      {"four lines at twice the scale", "a\nb\nc\nd", {2560, 1440}, true, {{980, 200}, {1580, 464}},
       {{980, 588}, {1580, 852}}},
      {"no fonts to measure with", "a\nb\nc\nd", {1280, 720}, false, {{490, 100}, {790, 160}}, {{490, 330}, {790, 390}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* id : {"bottom", "middle", "fixed"}) world.Find(id)->GetComponent<Text>()->SetText(c.text);
    // Set before Update, which asks for the text heights. With null, growing labels keep their
    // placed height.
    layout.SetTextMeasure(c.measured ? &lines : nullptr);
    layout.Update(world, c.screen);
    EXPECT_EQ(layout.Find(world.Find("bottom"))->rect, c.bottom);
    EXPECT_EQ(layout.Find(world.Find("middle"))->rect, c.middle);
    // "fixed" gets the same text but does not grow: its size follows the canvas scale alone. Width
    // is enough to work that out, as both windows have the reference shape.
    EXPECT_EQ(layout.Find(world.Find("fixed"))->rect.Size(), Vec2(300, 60) * (c.screen.x / 1280));
    // A press near the top of the grown prompt is the prompt's.
    const UiRect b = c.bottom;
    // Two pixels below the top edge. With four lines that is y 230, well above the placed top of
    // 160, so the press is found only if hit testing uses the grown rectangle.
    const UiNode* hit = layout.HitTest({b.Center().x, b.max.y - 2});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object, world.Find("bottom"));
  }
}

}  // namespace
}  // namespace engine::test

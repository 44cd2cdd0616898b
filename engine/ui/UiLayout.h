#pragma once
// Lays out every canvas of the world for a window size: the widgets that are active in the
// scene, in drawing order (canvas sorting order, then depth first in child order), each with
// its rectangle in window pixels (origin bottom left, y up). Hit testing walks the same list
// from the top. Storage is kept between frames.

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class World;
class GameObject;
class Canvas;
class Text;
class Image;
class Button;
class InputField;
class CameraView;
class TextMeasure;

// How a widget turns on screen: about its pivot by its object's turn about the axis out of the
// screen, after its parents' turns (tilts about the other axes are not drawn). Maps laid-out
// window pixels to where they are drawn.
struct UiTurn {
  glm::mat2 rotation{1};
  Vec2 offset{0};
  Vec2 Apply(Vec2 p) const { return rotation * p + offset; }
  Vec2 Undo(Vec2 p) const { return glm::transpose(rotation) * (p - offset); }
};

struct UiNode {
  GameObject* object;
  UiRect rect;     // window pixels, before the turn
  UiTurn turn;
  float scale;     // window pixels per canvas unit
  int depth;       // 0 for the canvas itself
  Text* text;
  Image* image;
  Button* button;
  InputField* input;
  CameraView* view;

  // Whether a window point falls on the widget as it is drawn.
  bool Contains(Vec2 windowPoint) const { return rect.Contains(turn.Undo(windowPoint)); }
};

class UiLayout {
 public:
  UiLayout();
  void Update(const World& world, Vec2 screenSize);
  // Lets labels that grow to fit their text do so; without one they keep their placed size.
  void SetTextMeasure(TextMeasure* measure) { measure_ = measure; }

  std::span<const UiNode> Nodes() const { return nodes_; }
  Vec2 ScreenSize() const { return screen_; }

  // The widget that a press at this window point goes to: the topmost image, button or field
  // under it as drawn (turned ones too) decides, and the press goes to the button or field on it or on its nearest
  // ancestor. nullptr when nothing takes it (an image without one blocks what is below).
  const UiNode* HitTest(Vec2 point) const;
  // Whether a press at the middle of the widget as drawn goes to it, so nothing drawn above covers
  // it. The keyboard reaches only such widgets, as the pointer does.
  bool Reachable(const UiNode& node) const { return HitTest(node.turn.Apply(node.rect.Center())) == &node; }
  // The node of an object, if it was laid out this frame.
  const UiNode* Find(const GameObject* object) const;
  // The rectangle a layout for this window size gives one widget, without laying out the rest;
  // empty for an object under no canvas. Labels do not grow here.
  static UiRect RectOf(const GameObject& widget, Vec2 screenSize);

 private:
  // Adds a shown object placed at `rect` inside a parent turned by `turn`, then its shown children.
  void Visit(GameObject* object, UiRect rect, const UiTurn& turn, float scale, int depth);
  UiRect GrownToText(const GameObject& object, const Text& text, const UiRect& rect, float scale) const;
  std::vector<std::pair<const Canvas*, uint64_t>> canvases_;
  std::vector<UiNode> nodes_;
  Vec2 screen_{0};
  TextMeasure* measure_ = nullptr;
};

}  // namespace engine

#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/Widgets.h"

namespace engine {
namespace {

template <class T>
T* Enabled(T* c) {
  return c && c->Enabled() ? c : nullptr;
}

bool Shown(const GameObject& o) { return o.ActiveInHierarchy() && o.IsAlive(); }

// Where a child goes in its parent's rectangle (window pixels): the next slot of the parent's
// layout group, else its own placement, else the whole parent rectangle.
UiRect ChildRect(const GameObject& child, const UiRect& parent, float scale, const LayoutGroup* group, float& used) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  if (!rt) return parent;
  const UiRect units{parent.min / scale, parent.max / scale};
  const UiRect placed = group ? group->Next(units, rt->sizeDelta, used) : rt->Place(units);
  return {placed.min * scale, placed.max * scale};
}

// A parent's turn followed by the object's own about its pivot.
UiTurn TurnOf(const GameObject& object, const UiRect& rect, const UiTurn& parent) {
  const Quat q = object.GetTransform().LocalRotation();
  if (q.z == 0) return parent;
  const float angle = 2 * std::atan2(q.z, q.w);  // the twist about z
  const RectTransform* rt = object.GetComponent<RectTransform>();
  const Vec2 pivot = rt ? rect.min + rt->pivot * rect.Size() : rect.Center();
  const glm::mat2 own(std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle));
  return {parent.rotation * own, parent.rotation * (pivot - own * pivot) + parent.offset};
}

}  // namespace

UiLayout::UiLayout() {
  canvases_.reserve(8);
  nodes_.reserve(512);
}

void UiLayout::Update(const World& world, Vec2 screenSize) {
  screen_ = screenSize;
  nodes_.clear();
  canvases_.clear();
  for (size_t i = 0, n = world.ObjectCount(); i < n; ++i) {
    const GameObject* o = world.ObjectAt(i);
    if (!Shown(*o)) continue;
    const Canvas* c = o->GetComponent<Canvas>();
    if (!c || !c->Enabled()) continue;
    // A canvas inside another canvas's tree is laid out as part of that tree.
    bool nested = false;
    for (const GameObject* p = o->Parent(); p && !nested; p = p->Parent()) nested = p->GetComponent<Canvas>() != nullptr;
    if (!nested) canvases_.push_back({c, o->SceneOrder()});
  }
  std::sort(canvases_.begin(), canvases_.end(), [](const auto& a, const auto& b) {
    return a.first->sortingOrder != b.first->sortingOrder ? a.first->sortingOrder < b.first->sortingOrder
                                                          : a.second < b.second;
  });
  for (const auto& [canvas, order] : canvases_) {
    (void)order;
    Visit(&canvas->GetGameObject(), UiRect{{0, 0}, screenSize}, UiTurn{}, canvas->ScaleFactor(screenSize), 0);
  }
}

UiRect UiLayout::GrownToText(const GameObject& object, const Text& text, const UiRect& rect, float scale) const {
  // The pixel size and wrap width the renderer draws with, and a margin of half a line.
  const int pixels = text.PixelSize(scale);
  const float width = text.WrapWidth(rect.Size().x);
  const float needed = std::ceil(measure_->WrappedHeight(text.GetText(), pixels, width) + 0.5f * static_cast<float>(pixels));
  const float height = rect.Size().y;
  if (needed <= height) return rect;
  const RectTransform* rt = object.GetComponent<RectTransform>();
  const float below = std::round((needed - height) * (rt ? rt->pivot.y : 0.5f));
  return {{rect.min.x, rect.min.y - below}, {rect.max.x, rect.min.y - below + needed}};
}

void UiLayout::Visit(GameObject* object, UiRect rect, const UiTurn& parentTurn, float scale, int depth) {
  Text* text = Enabled(object->GetComponent<Text>());
  if (measure_ && text && text->GrowToFit() && !text->GetText().empty()) rect = GrownToText(*object, *text, rect, scale);
  const UiTurn turn = depth > 0 ? TurnOf(*object, rect, parentTurn) : parentTurn;
  nodes_.push_back({object, rect, turn, scale, depth, text, Enabled(object->GetComponent<Image>()),
                    Enabled(object->GetComponent<Button>()), Enabled(object->GetComponent<InputField>()),
                    Enabled(object->GetComponent<CameraView>())});
  const LayoutGroup* group = Enabled(object->GetComponent<LayoutGroup>());
  float used = 0;
  for (size_t i = 0, n = object->ChildCount(); i < n; ++i) {
    GameObject* child = object->Child(i);
    if (Shown(*child)) Visit(child, ChildRect(*child, rect, scale, group, used), turn, scale, depth + 1);
  }
}

UiRect UiLayout::RectOf(const GameObject& widget, Vec2 screenSize) {
  // The path up to the outermost canvas, which lays out everything below it.
  constexpr size_t kMaxDepth = 64;
  std::array<const GameObject*, kMaxDepth> path{};
  size_t depth = 0, root = kMaxDepth;
  for (const GameObject* o = &widget; o; o = o->Parent()) {
    if (depth == kMaxDepth) return {};
    if (o->GetComponent<Canvas>()) root = depth;
    path[depth++] = o;
  }
  if (root == kMaxDepth) return {};
  UiRect rect{{0, 0}, screenSize};
  const float scale = path[root]->GetComponent<Canvas>()->ScaleFactor(screenSize);
  for (size_t i = root; i-- > 0;) {
    const GameObject& parent = *path[i + 1];
    const LayoutGroup* group = Enabled(parent.GetComponent<LayoutGroup>());
    float used = 0;
    // A group's slot depends on the shown children before this one.
    for (size_t c = 0, n = parent.ChildCount(); group && c < n && parent.Child(c) != path[i]; ++c)
      if (Shown(*parent.Child(c))) ChildRect(*parent.Child(c), rect, scale, group, used);
    rect = ChildRect(*path[i], rect, scale, group, used);
  }
  return rect;
}

const UiNode* UiLayout::HitTest(Vec2 point) const {
  for (size_t i = nodes_.size(); i-- > 0;) {
    const UiNode& n = nodes_[i];
    if (!(n.image || n.button || n.input) || !n.Contains(point)) continue;
    // The press goes up the tree to the nearest button or field: walking back through the
    // depth-first list, each node shallower than the last one kept is an ancestor.
    int want = n.depth;
    for (size_t j = i + 1; j-- > 0;) {
      const UiNode& up = nodes_[j];
      if (j != i) {
        if (up.depth >= want) continue;
        want = up.depth;
      }
      if (up.button || up.input) return &up;
      if (up.depth == 0) break;
    }
    return nullptr;
  }
  return nullptr;
}

const UiNode* UiLayout::Find(const GameObject* object) const {
  for (const auto& n : nodes_)
    if (n.object == object) return &n;
  return nullptr;
}

}  // namespace engine

#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Widgets.h"

namespace engine {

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
    if (!o->ActiveInHierarchy() || !o->IsAlive()) continue;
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
    float scale = canvas->ScaleFactor(screenSize);
    Visit(&canvas->GetGameObject(), UiRect{{0, 0}, screenSize}, scale, 0, nullptr);
  }
}

void UiLayout::Visit(GameObject* object, const UiRect& parent, float scale, int depth, const UiRect* placedByGroup) {
  if (!object->ActiveInHierarchy() || !object->IsAlive()) return;
  UiRect rect = parent;
  if (placedByGroup) {
    rect = *placedByGroup;
  } else if (depth > 0) {
    if (const RectTransform* rt = object->GetComponent<RectTransform>()) {
      // Place in canvas units relative to the parent, then back to pixels.
      UiRect units{parent.min / scale, parent.max / scale};
      UiRect placed = rt->Place(units);
      rect = {placed.min * scale, placed.max * scale};
    }
  }
  auto enabled = [](auto* c) { return c && c->Enabled() ? c : nullptr; };
  nodes_.push_back({object, rect, scale, depth, enabled(object->GetComponent<Text>()),
                    enabled(object->GetComponent<Image>()), enabled(object->GetComponent<Button>()),
                    enabled(object->GetComponent<InputField>()), enabled(object->GetComponent<CameraView>())});
  const LayoutGroup* group = enabled(object->GetComponent<LayoutGroup>());
  float used = 0;
  for (size_t i = 0, n = object->ChildCount(); i < n; ++i) {
    GameObject* child = object->Child(i);
    const RectTransform* rt = child->GetComponent<RectTransform>();
    if (group && rt && child->ActiveInHierarchy()) {
      UiRect units = group->Next({rect.min / scale, rect.max / scale}, rt->sizeDelta, used);
      UiRect placed{units.min * scale, units.max * scale};
      Visit(child, rect, scale, depth + 1, &placed);
    } else {
      Visit(child, rect, scale, depth + 1, nullptr);
    }
  }
}

const UiNode* UiLayout::HitTest(Vec2 point) const {
  for (size_t i = nodes_.size(); i-- > 0;) {
    const UiNode& n = nodes_[i];
    if (!(n.image || n.button || n.input) || !n.rect.Contains(point)) continue;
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

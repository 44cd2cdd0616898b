#include "engine/ui/UiPointer.h"

#include "engine/ui/UiLayout.h"

namespace engine {

bool UiPointer::Down(const UiLayout& layout, Vec2 point) {
  pressed_.Reset();
  pressedField_.Reset();
  const UiNode* hit = layout.HitTest(point);
  if (!hit) {
    focused_.Reset();
    captured_ = false;
    // An image that is no button still hides what is under it.
    for (const UiNode& n : layout.Nodes())
      if (n.image && n.Contains(point)) captured_ = true;
    return captured_;
  }
  if (hit->button) pressed_ = hit->button;
  if (hit->input) pressedField_ = hit->input;
  if (!hit->input) focused_.Reset();
  captured_ = true;
  return true;
}

bool UiPointer::Up(const UiLayout& layout, Vec2 point) {
  bool wasCaptured = captured_;
  captured_ = false;
  const UiNode* hit = layout.HitTest(point);
  Button* button = pressed_.GetOrNull();
  InputField* field = pressedField_.GetOrNull();
  pressed_.Reset();
  pressedField_.Reset();
  if (hit && field && hit->input == field) focused_ = field;
  if (hit && button && hit->button == button) button->Press();
  return wasCaptured;
}

void UiPointer::Type(std::string_view utf8) {
  if (InputField* f = focused_.GetOrNull(); f && f->IsActiveAndEnabled()) f->Type(utf8);
}

void UiPointer::Backspace() {
  if (InputField* f = focused_.GetOrNull(); f && f->IsActiveAndEnabled()) f->Backspace();
}

bool UiPointer::Confirm(const UiLayout& layout) {
  if (InputField* f = focused_.GetOrNull(); f && f->IsActiveAndEnabled()) return false;
  auto nodes = layout.Nodes();
  for (size_t i = nodes.size(); i-- > 0;) {
    Button* b = nodes[i].button;
    if (b && b->keyTarget && b->interactable) {
      b->Press();
      return true;
    }
  }
  return false;
}

}  // namespace engine

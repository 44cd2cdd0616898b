/*
 * Turns pointer and keyboard input into button presses and field edits, judged against the current
 * layout. Down remembers the button or field under the press, and Up acts only when the release
 * hits that same widget. Two focus references, one for a field and one for a button, carry the
 * keyboard's target between calls. Enter tries a live field first, then the focused button, then
 * the confirm prompt.
 */
#include "engine/ui/UiPointer.h"

#include "engine/ui/UiLayout.h"

namespace engine {

bool UiPointer::Down(const UiLayout& layout, Vec2 point) {
  keyFocused_.Reset();  // the pointer took over from the keyboard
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
  // A press on a field leaves the earlier focus in place until Up, so dragging off the field
  // before release changes nothing.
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
  // Cleared before Press runs the bindings, so code called from there finds no press under way.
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
  // E is also a letter, so a live field keeps the confirm keys from pressing anything.
  if (InputField* f = focused_.GetOrNull(); f && f->IsActiveAndEnabled()) return false;
  auto nodes = layout.Nodes();
  // The last node is drawn on top, so the walk runs backwards; testing before the decrement keeps
  // the unsigned index in range, even for an empty list.
  for (size_t i = nodes.size(); i-- > 0;) {
    Button* b = nodes[i].button;
    if (b && b->keyTarget && b->interactable && layout.Reachable(nodes[i])) {
      b->Press();
      return true;
    }
  }
  return false;
}

void UiPointer::FocusNext(const UiLayout& layout, bool backwards) {
  auto nodes = layout.Nodes();
  // Reachable compares addresses, so nodes must stay references into the layout's own list; a copy
  // would not match.
  auto focusable = [&](const UiNode& n) {
    return ((n.button && n.button->interactable) || n.input) && layout.Reachable(n);
  };
  auto current = [&](const UiNode& n) {
    return (n.button && n.button == keyFocused_.GetOrNull()) || (n.input && n.input == focused_.GetOrNull());
  };
  const size_t count = nodes.size();
  size_t start = count;  // none focused: the first (or last) one next
  for (size_t i = 0; i < count; ++i)
    if (current(nodes[i])) start = i;
  // The last step comes back to the starting node, so a lone focusable widget keeps the focus.
  // Adding count before subtracting avoids unsigned wrap: with 5 nodes, start 1 and step 2
  // backwards, (1 + 5 - 2) % 5 gives 4.
  for (size_t step = 1; step <= count; ++step) {
    size_t i = start == count ? (backwards ? count - step : step - 1)
                              : (backwards ? (start + count - step) % count : (start + step) % count);
    if (!focusable(nodes[i])) continue;
    // Both are assigned, null included, so focus moving to a field leaves the button and the other
    // way round.
    keyFocused_ = nodes[i].button;
    focused_ = nodes[i].input;
    return;
  }
}

Button* UiPointer::KeyFocused(const UiLayout& layout) const {
  Button* b = keyFocused_.GetOrNull();
  if (!b || !b->interactable) return nullptr;
  for (const UiNode& n : layout.Nodes())
    if (n.button == b) return layout.Reachable(n) ? b : nullptr;
  return nullptr;  // hidden since it took the focus
}

bool UiPointer::PressKeyFocused(const UiLayout& layout) {
  Button* b = KeyFocused(layout);
  if (!b) return false;
  b->Press();
  return true;
}

bool UiPointer::Enter(const UiLayout& layout) {
  // A live field settles the key alone: when Submit presses nothing, the confirm prompt is not
  // tried.
  if (InputField* f = focused_.GetOrNull(); f && f->IsActiveAndEnabled()) return Submit(layout, *f);
  return PressKeyFocused(layout) || Confirm(layout);
}

bool UiPointer::Submit(const UiLayout& layout, const InputField& field) {
  auto nodes = layout.Nodes();
  size_t i = 0;
  while (i < nodes.size() && nodes[i].input != &field) ++i;
  // The search starts after the field and does not wrap. A field missing from the layout leaves i
  // past the end, so nothing happens.
  for (++i; i < nodes.size(); ++i) {
    const UiNode& n = nodes[i];
    if (!layout.Reachable(n)) continue;
    if (n.input) {
      focused_ = n.input;
      return false;
    }
    if (n.button && n.button->interactable) {
      // The form is sent: the keyboard leaves the field, and the frame shows what was pressed.
      focused_.Reset();
      // Set before Press, so a binding that moves the focus has the last word.
      keyFocused_ = n.button;
      n.button->Press();
      return true;
    }
  }
  return false;
}

}  // namespace engine

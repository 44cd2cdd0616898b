#pragma once
// Pointer and keyboard handling for widgets: a press and release over the same button presses
// it; a press on a text field gives it the keyboard (a press anywhere else takes it away);
// typed text and backspace go to that field. A button marked as a key target is pressed by
// the confirm keys (E, Enter) while it is visible and no field has the keyboard.
//
// Keyboard-only use: Tab and Shift+Tab move a focus through the visible buttons and fields in
// drawing order (a field that gets it takes the keyboard); Enter presses the focused button.
// Enter in a field moves on to the next field, and in a form's last field presses the button
// after it (the form's main one).
//
// The keyboard reaches only what the pointer can: a widget another one covers (a panel over it)
// takes neither the focus nor the confirm keys.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace engine {

class UiLayout;

class UiPointer {
 public:
  // Positions are window pixels, origin bottom left. True when a widget took the press, so
  // the press does not also count as a look or move on the 3D view.
  bool Down(const UiLayout& layout, Vec2 point);
  bool Up(const UiLayout& layout, Vec2 point);
  // Movement of the pointer while it is down; true when the press belongs to a widget.
  bool Captured() const { return captured_; }

  InputField* Focused() const { return focused_.GetOrNull(); }
  void Focus(InputField* field) { focused_ = field; }
  void Type(std::string_view utf8);
  void Backspace();
  // The confirm keys: presses the topmost visible key-target button. True if one was pressed.
  bool Confirm(const UiLayout& layout);

  // Tab: the next (or previous) visible button or field takes the keyboard focus.
  void FocusNext(const UiLayout& layout, bool backwards);
  // The button that Enter presses, while it is visible and interactable; else nullptr.
  Button* KeyFocused(const UiLayout& layout) const;
  // Presses the focused button. True if one was pressed.
  bool PressKeyFocused(const UiLayout& layout);
  // Enter: in a field, on to the next one or the form's button; else the focused button, else
  // the confirm keys' prompt. True if a button was pressed.
  bool Enter(const UiLayout& layout);

 private:
  Ref<Button> pressed_;
  Ref<InputField> pressedField_;
  Ref<InputField> focused_;
  Ref<Button> keyFocused_;
  bool captured_ = false;

  // Enter in the focused field.
  bool Submit(const UiLayout& layout, const InputField& field);
};

}  // namespace engine

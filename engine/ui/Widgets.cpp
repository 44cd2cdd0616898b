/*
 * Holds the editing rules of the widgets and tells the scene system which of their values it can
 * set. Typing and deleting in a field build a new string and pass it to SetText, which raises the
 * revision only when the text really differs. Button presses pass through one gate before their
 * bindings run.
 */
#include "engine/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ActiveSwitch.h"
#include "engine/ui/CameraView.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerPanel.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such as
// C3 A9 counts once.
size_t CodePoints(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

int Text::PixelSize(float scale) const { return std::max(1, static_cast<int>(std::lround(fontSize_ * scale))); }

// Rounded down so that lines do not wrap wider than the box: 100.7 gives 100.
float Text::WrapWidth(float boxWidth) const { return wrap_ ? std::floor(boxWidth) : 0.0f; }

void Text::SetText(std::string_view text) {
  // Setting the same text again, even every frame, keeps the revision and so causes no new
  // shaping.
  if (text == text_) return;
  text_ = text;
  ++revision_;
}

void Text::Describe(TypeBuilder<Text>& t) {
  // Text is a Property so that loading goes through SetText and its revision; a Field is bound
  // straight to the member.
  t.Property("text", &Text::SetText)
      .Property("color", &Text::SetColor)
      .Field("fontSize", &Text::fontSize_)
      .Field("alignment", &Text::alignment_)
      .Field("verticalAlignment", &Text::vertical_)
      .Field("wrap", &Text::wrap_)
      .Field("outline", &Text::outline_)
      .Field("growToFit", &Text::growToFit_);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite_)
      .Property("color", &Image::SetColor)
      .Property("fillAmount", &Image::SetFillAmount)
      .Field("fill", &Image::fill_);
}

void Button::Press() {
  // The check sits here because callers such as UiPointer::Up do not test interactable themselves.
  if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("onClick", &Button::onClick)
      .Field("interactable", &Button::interactable)
      .Field("keyTarget", &Button::keyTarget);
}

void InputField::SetText(std::string_view text) {
  if (text == text_) return;
  text_ = text;
  ++revision_;
}

void InputField::Type(std::string_view utf8) {
  std::string next = text_ + std::string(utf8);
  // Typed input is taken whole or not at all: with a limit of 5 and "abcd" in the field, typing
  // "ef" leaves "abcd".
  if (characterLimit_ > 0 && CodePoints(next) > static_cast<size_t>(characterLimit_)) return;
  SetText(next);
}

void InputField::Backspace() {
  if (text_.empty()) return;
  // Steps back over continuation bytes to the start of the last code point: for bytes 61 C3 A9,
  // cut goes from 2 to 1 and leaves "a".
  size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
  std::string shorter = text_.substr(0, cut);
  SetText(shorter);
}

void InputField::Describe(TypeBuilder<InputField>& t) {
  // The character limit is applied in Type alone, so text set from a scene or by SetText may be
  // longer.
  t.Property("text", &InputField::SetText)
      .Field("placeholder", &InputField::placeholder_)
      .Field("content", &InputField::content_)
      .Field("characterLimit", &InputField::characterLimit_);
}

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>();
  registry.Register<CameraView>();
  registry.Register<RectTransform>();
  registry.Register<LayoutGroup>();
  registry.Register<Text>();
  registry.Register<Image>();
  registry.Register<Button>();
  registry.Register<InputField>();
  registry.Register<ActiveSwitch>();
  registry.Register<PointerPanel>();
}

}  // namespace engine

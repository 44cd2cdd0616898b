#pragma once
// The widget data model: what a label, image, button or input field holds and does. Drawing,
// layout and hit testing belong to the renderer; nothing here draws.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Describe.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array<std::string_view, 3> names{"Left", "Center", "Right"};
};

enum class VerticalAlignment { Top, Middle, Bottom };
template <>
struct EnumNames<VerticalAlignment> {
  static constexpr std::array<std::string_view, 3> names{"Top", "Middle", "Bottom"};
};

class Text : public Component {
  MV_COMPONENT(Text)
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }
  VerticalAlignment Vertical() const { return vertical_; }
  // Long lines break at spaces to fit the label's width; "\n" always breaks.
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  // The size it is drawn at under a canvas scale, and the width its lines wrap to in a box
  // `boxWidth` wide (0: they do not wrap). Layout and drawing both take them from here.
  int PixelSize(float scale) const;
  float WrapWidth(float boxWidth) const;
  // A dark edge around the letters, for text drawn straight over the world, which may be as
  // light as the text.
  bool Outline() const { return outline_; }
  // The widget grows taller about its pivot when its wrapped text needs more room (a prompt
  // whose text runs to several lines); it never shrinks below its placed height.
  bool GrowToFit() const { return growToFit_; }
  // Changes each time the text changes, so a renderer shapes it again only then.
  uint64_t Revision() const { return revision_; }

  static void Describe(TypeBuilder<Text>& t);

 private:
  std::string text_;
  Color color_ = Color::White();
  float fontSize_ = 24;
  TextAlignment alignment_ = TextAlignment::Left;
  VerticalAlignment vertical_ = VerticalAlignment::Middle;
  bool wrap_ = true;
  bool outline_ = false;
  bool growToFit_ = false;
  uint64_t revision_ = 1;
};

enum class FillDirection { Horizontal, Vertical, Radial };
template <>
struct EnumNames<FillDirection> {
  static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "Radial"};
};

class Image : public Component {
  MV_COMPONENT(Image)
 public:
  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* s) { sprite_ = s; }
  Color GetColor() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Share of the image shown, always within 0..1.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  FillDirection Fill() const { return fill_; }

  static void Describe(TypeBuilder<Image>& t);

 private:
  const Sprite* sprite_ = nullptr;
  Color color_ = Color::White();
  float fillAmount_ = 1.0f;
  FillDirection fill_ = FillDirection::Horizontal;
};

// A button, or a tappable label when it sits beside a Text: pressing it runs its bindings.
class Button : public Component {
  MV_COMPONENT(Button)
 public:
  Event onClick;
  bool interactable = true;
  // The confirm keys (E, Enter) press it while it is shown: the tappable prompts.
  bool keyTarget = false;

  // What a tap or click does; also what tests call.
  void Press();

  static void Describe(TypeBuilder<Button>& t);
};

enum class InputContent { Standard, Email, Password };
template <>
struct EnumNames<InputContent> {
  static constexpr std::array<std::string_view, 3> names{"Standard", "Email", "Password"};
};

class InputField : public Component {
  MV_COMPONENT(InputField)
 public:
  // Exactly as typed: no trimming.
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  const std::string& Placeholder() const { return placeholder_; }
  InputContent Content() const { return content_; }
  bool IsPassword() const { return content_ == InputContent::Password; }
  int CharacterLimit() const { return characterLimit_; }
  // Typing: appends at the end, honouring the character limit (counted in code points).
  void Type(std::string_view utf8);
  void Backspace();
  uint64_t Revision() const { return revision_; }

  static void Describe(TypeBuilder<InputField>& t);

 private:
  std::string text_;
  std::string placeholder_;
  InputContent content_ = InputContent::Standard;
  int characterLimit_ = 0;  // 0: no limit
  uint64_t revision_ = 1;
};

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine

#pragma once
// LayoutGroup: lines its active children up one after another from its top-left corner, each
// at its own size (RectTransform.sizeDelta); their anchors and positions are not used. Panels
// whose content arrives at run time (inventory cards) use it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Describe.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class LayoutDirection { Horizontal, Vertical };
template <>
struct EnumNames<LayoutDirection> {
  static constexpr std::array<std::string_view, 2> names{"Horizontal", "Vertical"};
};

class LayoutGroup : public Component {
  MV_COMPONENT(LayoutGroup)
 public:
  LayoutDirection direction = LayoutDirection::Horizontal;
  float spacing = 8;
  Vec2 padding{8, 8};  // from the left and from the top, canvas units

  // Where the next child of `size` goes, given the space the earlier ones took (`used`, which
  // it advances). Canvas units, like `area`.
  UiRect Next(const UiRect& area, Vec2 size, float& used) const;

  static void Describe(TypeBuilder<LayoutGroup>& t);
};

}  // namespace engine

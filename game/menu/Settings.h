#pragma once
// The menu's settings panel: the graphics quality with its three check boxes, kept in the store
// and applied at start, and the privacy-policy page.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

namespace engine {
struct Sprite;
class Image;
}  // namespace engine

class Settings : public engine::Component {
  MV_COMPONENT(Settings)
 public:
  // The numbers are those of the stored "Graphics" value and of the platform's quality levels.
  enum class QualityLevelTollamere : int32_t { Low = 0, Medium = 1, High = 2 };

  engine::Sprite* _CheckSprite = nullptr;
  engine::Sprite* _UnCheckSprite = nullptr;
  engine::Ref<engine::Image> _LowImage;
  engine::Ref<engine::Image> _MediumImage;
  engine::Ref<engine::Image> _HighImage;
  QualityLevelTollamere _qualityLevel = QualityLevelTollamere::Low;

  void ChangeGraphicsSettings(int i);
  void SoundSettings();
  void PrivacyPolicy();

  static void Describe(engine::TypeBuilder<Settings>& t);

 protected:
  void Start() override;
};

template <>
struct engine::EnumNames<Settings::QualityLevelTollamere> {
  static constexpr std::array<std::string_view, 3> names{"Low", "Medium", "High"};
};

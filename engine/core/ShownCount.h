#pragma once
// A marker component that counts the objects carrying it that are shown now (active and
// enabled), for rules that hold while any is shown: `class PointerPanel : public ShownCount<PointerPanel>`.

#include "engine/core/Component.h"

namespace engine {

template <class Marker>
class ShownCount : public Component {
 public:
  static bool AnyShown() { return shown_ > 0; }

 protected:
  void OnEnable() override { ++shown_; }
  void OnDisable() override { --shown_; }

 private:
  static inline int shown_ = 0;
};

}  // namespace engine

#pragma once
// Shows and hides the object it sits on, for buttons to bind: most panel navigation (open the
// shop, close the settings, go from sign-in to registration) is nothing more.
//
//   { "id": "shop", "active": false, "components": [{ "type": "ActiveSwitch" }] }
//   "onClick": [{ "target": "#shop/ActiveSwitch", "call": "Show" }]

#include "engine/core/Component.h"
#include "engine/scene/Describe.h"

namespace engine {

class ActiveSwitch : public Component {
  MV_COMPONENT(ActiveSwitch)
 public:
  void Show();
  void Hide();
  void Toggle();

  static void Describe(TypeBuilder<ActiveSwitch>& t);
};

}  // namespace engine

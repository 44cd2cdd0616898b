#pragma once
// One entry of the shop panel: shows its price and buys one unit of its kind when its buy button
// is pressed.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"
#include "game/state/ItemName.h"

namespace engine {
class Text;
}

class ShopItem : public engine::Component {
  MV_COMPONENT(ShopItem)
 public:
  ItemName _ItemName = ItemName::Bucket;
  int32_t _Price = 0;
  engine::Ref<engine::Text> _PriceText;

  int32_t Price() const { return _Price; }
  ItemName ItemName_() const { return _ItemName; }

  void BuyItem();

  static void Describe(engine::TypeBuilder<ShopItem>& t);

 protected:
  void Start() override;
};

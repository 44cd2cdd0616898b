#pragma once
// One inventory card: the kind's name and its count, refreshed on every inventory change.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"
#include "engine/ui/Widgets.h"
#include "game/state/ItemName.h"

class Inventoryitem : public engine::Component {
  MV_COMPONENT(Inventoryitem)
 public:
  ItemName _ItemName = ItemName::Bucket;
  std::string _ItemDescription;
  bool _IsLocked = false;
  int _TotalNumber = 0;
  engine::Ref<engine::Text> _ItemNameRef;
  engine::Ref<engine::Text> _ItemNoRef;

  void UpdateItem();

  static void Describe(engine::TypeBuilder<Inventoryitem>& t);

 protected:
  void Start() override;
};

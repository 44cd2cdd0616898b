#pragma once
// Keeps the player's rank (EXP / 1000) in the preference store.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"

class RankManager : public engine::Component {
  MV_COMPONENT(RankManager)
 public:
  static inline engine::Ref<RankManager> Instance;

  void UpdateExp(float newExp);

  static void Describe(engine::TypeBuilder<RankManager>& t);

 protected:
  void OnCreate() override;
};

#pragma once
// One row of the leaderboard panel: the user name and the score.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"
#include "engine/ui/Widgets.h"

class LeaderboardEntry : public engine::Component {
  MV_COMPONENT(LeaderboardEntry)
 public:
  engine::Ref<engine::Text> UserName;
  engine::Ref<engine::Text> Score;

  template <class B>
  static void Describe(B& t) {
    MV_FIELDS(t, UserName, Score);
  }
};

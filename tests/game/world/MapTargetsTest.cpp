// On the minimap every place the player is sent to, whatever it marks (buckets, the boat, the
// garden, the collector's lesson, neighbours, spots), has one look; only the player's own icon
// differs.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/HeadlessGame.h"

namespace {

constexpr int kMapIconLayer = 9;

using MapTargetsTest = mvtest::HeadlessGame;

TEST_F(MapTargetsTest, EveryTargetIconLooksTheSameAndThePlayersStandsApart) {
  LoadScene(2);
  std::set<uint32_t> targets;
  int count = 0;
  const engine::MeshRenderer* player = nullptr;
  for (size_t i = 0, n = World().ObjectCount(); i < n; ++i) {
    const engine::GameObject* o = World().ObjectAt(i);
    const auto* disc = o->GetComponent<engine::MeshRenderer>();
    if (o->Layer() != kMapIconLayer || !disc) continue;
    if (o->Name() == "PlayerMapIconDisc") {
      player = disc;
      continue;
    }
    const engine::Color c = disc->GetColor();
    targets.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255));
    ++count;
  }
  EXPECT_GT(count, 25) << "buckets, boat, garden, lesson, neighbours and spots";
  EXPECT_EQ(targets.size(), 1u);
  ASSERT_NE(player, nullptr);
  const engine::Color p = player->GetColor();
  EXPECT_FALSE(targets.count(uint32_t(p.r * 255) << 16 | uint32_t(p.g * 255) << 8 | uint32_t(p.b * 255)));
}

}  // namespace

#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "engine/scene/ComponentRegistry.h"
#include "services/ServicesRuntime.h"
#include "tests/support/TempDir.h"

namespace {

TEST(GameSessionTest, ASessionBringsUpTheServicesAndTheGamesComponents) {
  mvtest::TempDir data;
  AppOptions options;
  {
    GameSession session(options, data.Path(), /*realTime=*/false);
    EXPECT_NE(services::ServicesRuntime::Current(), nullptr);
    EXPECT_NE(session.Runtime().Registry().Find("AuthenticationManager"), nullptr);
    EXPECT_NE(session.Runtime().Registry().Find("InventoryManager"), nullptr);
    ASSERT_TRUE(session.Start(0));
    session.Runtime().RunFrames(3);
  }
  EXPECT_EQ(services::ServicesRuntime::Current(), nullptr);
}

}  // namespace

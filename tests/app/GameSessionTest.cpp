/*
 * Brings up whole game sessions in temporary data folders and checks what they set up: the current
 * services runtime, the registered components and the choice of backend. The runtime is reached
 * through a global, so the session's scope must end before its absence can be tested.
 */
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

TEST(GameSessionTest, TheGameServerComesFromTheFlagOverTheSettingsFile) {
  // An empty string means not given. With the flag at port 2 and the file at port 1, port 2 must
  // win.
  struct Case {
    const char* flag;
    const char* file;
    const char* used;  // "": the embedded backend
  } cases[] = {{"", "", ""},
               {"", "https://127.0.0.1:1", "https://127.0.0.1:1"},
               {"https://127.0.0.1:2", "https://127.0.0.1:1", "https://127.0.0.1:2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.used);
    mvtest::TempDir data;
    AppOptions options;
    options.backendUrl = c.flag;
    AppSettings settings;
    settings.backendUrl = c.file;
    settings.backendCaFile = "/tmp/ca.pem";
    GameSession session(options, data.Path(), /*realTime=*/false, settings);
    auto* services = services::ServicesRuntime::Current();
    EXPECT_EQ(services->Settings().backendUrl, c.used);
    // An address gives a Network() object and no embedded backend; an empty one gives the reverse.
    EXPECT_EQ(services->Network() != nullptr, *c.used != '\0');
    EXPECT_EQ(services->Embedded() == nullptr, *c.used != '\0');
  }
}

}  // namespace

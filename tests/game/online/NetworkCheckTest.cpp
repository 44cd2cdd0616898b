/*
 * Exercises the three answers of NetworkCheck while the platform, the emulated Android network and
 * the state of the services are changed around it. The fixture's runtime supplies the backend, so
 * each test begins with running services. The platform override and the emulated network are set
 * through static calls and outlive a test object, which is why the fixture's destructor puts both
 * back.
 */
#include "game/online/NetworkCheck.h"

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/android/EmulatedOs.h"
#include "tests/services/support/ServicesTestRuntime.h"

using engine::Application;
using engine::RuntimePlatform;
using engine::android::EmulatedNetwork;
using engine::android::EmulatedOs;

namespace {

class NetworkCheckTest : public ::testing::Test {
 protected:
  ~NetworkCheckTest() override {
    Application::ClearPlatformOverride();
    EmulatedOs::Reset();
  }
  testing_support::ServicesTestRuntime runtime;
};

TEST_F(NetworkCheckTest, OnTheDesktopAReachableBackendCountsAsWifi) {
  EXPECT_TRUE(NetworkCheck::IsConnectedToWifi());
  EXPECT_FALSE(NetworkCheck::IsConnectedToMobileData());
  // With no network emulated, a true answer below can only come from the backend.
  EmulatedOs::SetActiveNetwork(EmulatedNetwork::None);  // not asked off Android
  EXPECT_TRUE(NetworkCheck::IsOnline());
}

TEST_F(NetworkCheckTest, OnAndroidTheConnectivityServiceIsAsked) {
  Application::SetPlatformOverride(RuntimePlatform::Android);
  const std::tuple<EmulatedNetwork, bool, bool> cases[] = {
      {EmulatedNetwork::None, false, false},     {EmulatedNetwork::Connecting, false, false},
      {EmulatedNetwork::Wifi, true, false},      {EmulatedNetwork::Mobile, false, true},
      {EmulatedNetwork::OtherType, false, false},
  };
  for (const auto& [network, wifi, mobile] : cases) {
    EmulatedOs::SetActiveNetwork(network);
    EXPECT_EQ(NetworkCheck::IsConnectedToWifi(), wifi);
    EXPECT_EQ(NetworkCheck::IsConnectedToMobileData(), mobile);
    // Online is expected exactly when one of the two kinds is: Mobile gives false || true, while
    // Connecting and OtherType give false.
    EXPECT_EQ(NetworkCheck::IsOnline(), wifi || mobile);
  }
}

TEST_F(NetworkCheckTest, ForcedOfflineOrNoServicesAnswerOfflineEverywhere) {
  auto settings = testing_support::TestSettings(runtime.DataDir());
  settings.forceOffline = true;
  runtime.Restart(settings);
  for (auto platform : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android}) {
    Application::SetPlatformOverride(platform);
    EXPECT_FALSE(NetworkCheck::IsOnline());
  }
  runtime.Stop();
  // The loop leaves Android set, so this returns the last check to the real platform.
  Application::ClearPlatformOverride();
  EXPECT_FALSE(NetworkCheck::IsOnline());
}

}  // namespace

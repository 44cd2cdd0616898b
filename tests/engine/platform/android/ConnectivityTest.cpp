/*
 * Runs the connectivity query against an emulated Android system and checks both its answer and
 * its handling of references. Each test picks a network state or takes away the permission, asks,
 * then compares the release log and the count of live references. The emulated state is shared by
 * the whole process, so it is reset around each test and before each case.
 */
#include "engine/platform/Connectivity.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/android/EmulatedOs.h"

using engine::Connectivity;
using engine::android::EmulatedNetwork;
using engine::android::EmulatedOs;

namespace {

class ConnectivityTest : public ::testing::Test {
 protected:
  ConnectivityTest() { EmulatedOs::Reset(); }
  ~ConnectivityTest() override { EmulatedOs::Reset(); }
};

struct Case {
  EmulatedNetwork network;
  bool wifi, mobile;
  std::vector<std::string> released;  // by one query, in order
};

TEST_F(ConnectivityTest, AnswersByTheActiveNetworkAndReleasesEveryObjectLastFirst) {
  const std::vector<std::string> all = {"android.net.NetworkInfo", "android.net.ConnectivityManager",
                                        "android.app.Activity", "engine.platform.ActivityHolder"};
  // With no active network there is no NetworkInfo to release, so the list starts at the second
  // entry.
  const std::vector<std::string> noInfo(all.begin() + 1, all.end());
  const Case cases[] = {
      {EmulatedNetwork::None, false, false, noInfo},
      {EmulatedNetwork::Connecting, false, false, all},
      {EmulatedNetwork::Wifi, true, false, all},
      {EmulatedNetwork::Mobile, false, true, all},
      {EmulatedNetwork::OtherType, false, false, all},
  };
  for (const auto& c : cases) {
    EmulatedOs::Reset();
    EmulatedOs::SetActiveNetwork(c.network);
    EXPECT_EQ(Connectivity::IsActiveNetworkConnected(Connectivity::kTypeWifi), c.wifi);
    // Read before the second query, so that only the first one's releases are compared.
    EXPECT_EQ(EmulatedOs::ReleaseLog(), c.released);
    EXPECT_EQ(Connectivity::IsActiveNetworkConnected(Connectivity::kTypeMobile), c.mobile);
    EXPECT_EQ(EmulatedOs::LiveReferenceCount(), 0);
  }
}

TEST_F(ConnectivityTest, AFailingOsCallAnswersOfflineWithAWarningAndReleasesWhatItGot) {
  engine::LogCapture log;
  EmulatedOs::SetNetworkStatePermission(false);
  EXPECT_FALSE(Connectivity::IsActiveNetworkConnected(Connectivity::kTypeWifi));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Network check failed, taken as offline: SecurityException: the app may not read the network state"));
  EXPECT_EQ(EmulatedOs::LiveReferenceCount(), 0);
  // The call failed before a NetworkInfo was obtained, so the manager is the first to go.
  EXPECT_EQ(EmulatedOs::ReleaseLog().front(), "android.net.ConnectivityManager");
}

}  // namespace

// The HTTPS transport against stub servers: certificates are verified (an unknown authority or
// another name is refused, the settings' CA file is accepted), and a server that never answers
// fails the request by its timeout while the main thread goes on.

#include <gtest/gtest.h>

#include <chrono>

#include "services/ServicesRuntime.h"
#include "tests/services/network/NetworkTestRuntime.h"
#include "tests/services/network/StubServer.h"

namespace {

using namespace std::chrono;
using testing_support::Await;
using testing_support::ServerSettings;
using testing_support::TestCertificates;

TEST(TransportTest, CertificatesAreVerifiedAgainstTheSystemOrTheGivenCaFile) {
  const auto& certs = TestCertificates::Get();
  struct Case {
    const char* name;
    testing_support::CertificateFiles served;
    std::filesystem::path caFile;
    bool accepted;
  } cases[] = {
      {"the CA file of the server's certificate", certs.Localhost(), certs.Localhost().cert, true},
      {"no CA file: a self-signed certificate is unknown", certs.Localhost(), {}, false},
      {"an authority the client does not trust", certs.Stranger(), certs.Localhost().cert, false},
      {"a trusted certificate for another name", certs.Elsewhere(), certs.Elsewhere().cert, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::StubServer server(c.served);
    server.AnswerAll(200, R"({"exists": true, "value": 7})");
    server.Start();
    // Declared before the runtime so that it is destroyed after it, and the data folder outlasts
    // its user.
    testing_support::TempDataDir dir;
    services::ServicesRuntime runtime(ServerSettings(dir.Path(), server.Url(), c.caFile));
    auto read = Await(runtime.DefaultDatabase().GetReference("leaderboard/a/score").GetValueAsync());
    if (c.accepted) {
      ASSERT_TRUE(read.IsCompletedSuccessfully()) << read.ExceptionText();
      EXPECT_EQ(read.Result().Value().ToString(), "7");
    } else {
      ASSERT_TRUE(read.IsFaulted());
      EXPECT_EQ(read.Exception()->BaseError().Source(), services::ErrorSource::Database);
      // Only the start of the message is compared; the detail after the colon is left open.
      EXPECT_NE(read.ExceptionText().find("Read of \"leaderboard/a/score\" failed: The server could not be reached: "),
                std::string::npos)
          << read.ExceptionText();
    }
  }
}

// The kernel completes the TCP connection from the listen backlog, so connecting succeeds and the
// client is left waiting for a TLS reply. Nothing but its own timeout can then end the request.
TEST(TransportTest, AServerThatNeverAnswersFailsTheRequestByItsTimeoutAndNoFrameWaits) {
  testing_support::SilentServer silent;
  testing_support::TempDataDir dir;
  auto settings = ServerSettings(dir.Path(), silent.Url());
  settings.backendRequestTimeout = milliseconds(500);
  services::ServicesRuntime runtime(settings);

  const auto start = steady_clock::now();
  auto write = runtime.DefaultDatabase().GetReference("leaderboard/a/score").SetValueAsync(5);
  bool failedOnMainThread = false;
  write.ContinueWithOnMainThread([&](const services::Task<void>& t) { failedOnMainThread = t.IsFaulted(); });
  // Frames go on while the request waits: each drain returns at once.
  auto slowestFrame = steady_clock::duration::zero();
  // The five-second cap turns a continuation that never arrives into a failed assertion below
  // instead of a test that hangs.
  while (!failedOnMainThread && steady_clock::now() - start < seconds(5)) {
    const auto frame = steady_clock::now();
    runtime.Drain();
    runtime.IsBackendReachable();  // what the network check asks; never blocks
    // Measured before the sleep, so the pause between frames does not count towards the slowest
    // one.
    slowestFrame = std::max(slowestFrame, steady_clock::now() - frame);
    std::this_thread::sleep_for(milliseconds(5));
  }
  const auto took = steady_clock::now() - start;
  ASSERT_TRUE(failedOnMainThread);
  // The lower bound shows that the request really waited and was not refused at once; 450 rather
  // than 500 allows some slack in timing. The upper bound leaves room for a slow machine yet stays
  // well under the loop's five seconds.
  EXPECT_GE(took, milliseconds(450));
  EXPECT_LT(took, milliseconds(2500));
  EXPECT_LT(slowestFrame, milliseconds(100));  // far below the request's 500 ms
  EXPECT_NE(write.ExceptionText().find("The server could not be reached: "), std::string::npos) << write.ExceptionText();
  EXPECT_FALSE(runtime.IsBackendReachable());
}

// The timeout is 20 s and destroying the runtime must take less than 3 s, so merely waiting the
// request out would fail the test. The task handle outlives the runtime and has to report
// cancellation, not a fault.
TEST(TransportTest, ClosingTheGameCancelsRequestsInsteadOfWaitingForTheirTimeouts) {
  testing_support::SilentServer silent;
  testing_support::TempDataDir dir;
  auto settings = ServerSettings(dir.Path(), silent.Url());
  settings.backendRequestTimeout = seconds(20);
  auto runtime = std::make_unique<services::ServicesRuntime>(settings);
  auto read = runtime->DefaultDatabase().GetReference("leaderboard").GetValueAsync();
  // Gives the request time to get under way, so that closing meets one in progress.
  std::this_thread::sleep_for(milliseconds(100));
  const auto start = steady_clock::now();
  runtime.reset();
  EXPECT_LT(steady_clock::now() - start, seconds(3));
  EXPECT_TRUE(read.IsCanceled());
}

TEST(TransportTest, ReachabilityFollowsTheServer) {
  testing_support::StubServer server;
  server.AnswerAll(200, R"({"status": "Available"})");
  server.Start();
  testing_support::TempDataDir dir;
  services::ServicesRuntime runtime(ServerSettings(dir.Path(), server.Url()));
  ASSERT_TRUE(Await(runtime.Readiness().CheckAndFixAsync()).Result() == services::ReadinessStatus::Available);
  EXPECT_TRUE(runtime.IsBackendReachable());

  // Stop joins the listening thread, so the second check finds nobody on the port. The same
  // runtime is used for both checks, which shows that reachability is updated and not fixed by the
  // first answer.
  server.Stop();
  auto check = Await(runtime.Readiness().CheckAndFixAsync());
  EXPECT_EQ(check.Result(), services::ReadinessStatus::Other);
  EXPECT_FALSE(runtime.IsBackendReachable());
}

// TestSettings sets no server URL, so the runtime has an embedded backend and no network one, and
// counts as reachable without any server running.
TEST(TransportTest, WithoutAServerUrlTheEmbeddedBackendServes) {
  testing_support::TempDataDir dir;
  services::ServicesRuntime runtime(testing_support::TestSettings(dir.Path()));
  EXPECT_NE(runtime.Embedded(), nullptr);
  EXPECT_EQ(runtime.Network(), nullptr);
  EXPECT_TRUE(runtime.IsBackendReachable());
}

}  // namespace

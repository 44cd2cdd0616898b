// The test facility: the next request fails with a given code, is cancelled or is delayed.

#include <gtest/gtest.h>

#include "services/client/AuthError.h"
#include "tests/services/support/ServicesTestRuntime.h"

using namespace services;
using services::embedded::Fault;
using services::embedded::RequestKind;
using testing_support::Await;
using namespace std::chrono_literals;

namespace {

class Faults : public ::testing::Test {
 protected:
  embedded::TestFaults& Inject() { return runtime.Backend().Faults(); }
  DatabaseReference Score() { return runtime->DefaultDatabase().GetReference("leaderboard/Ana/score"); }
  testing_support::ServicesTestRuntime runtime;
};

TEST_F(Faults, FailTheNextMatchingRequestWithTheGivenCode) {
  // The fault waits for a request of its own kind: the write below passes by without using it up,
  // and the sign-in after that receives it.
  ASSERT_TRUE(Inject().Inject(Fault::FailWith(13, RequestKind::SignIn)));
  auto write = Await(Score().SetValueAsync(1));  // another kind: unaffected
  EXPECT_TRUE(write.IsCompletedSuccessfully());
  auto t = Await(runtime->Auth()->SignInWithEmailAsync("a@b.co", "secret1"));
  ASSERT_TRUE(t.IsFaulted());
  // The injected number comes back as an ordinary auth error, with the same kind of text that a
  // real refusal carries.
  EXPECT_TRUE(t.Exception()->BaseError().IsAuthError());
  EXPECT_EQ(t.Exception()->BaseError().Code(), 13);
  EXPECT_EQ(t.ExceptionText(), "Sign-in failed: Too many requests; try again later.");
  // Only the next one.
  EXPECT_EQ(Await(runtime->Auth()->SignInWithEmailAsync("a@b.co", "secret1")).Exception()->BaseError().Code(),
            static_cast<int>(AuthError::UserNotFound));
}

TEST_F(Faults, CancelAndDelay) {
  Inject().Inject(Fault::Cancel(RequestKind::DatabaseWrite));
  auto cancelled = Await(Score().SetValueAsync(5));
  EXPECT_TRUE(cancelled.IsCanceled());
  // The cancelled write must not have reached the store, so the node is still absent.
  EXPECT_FALSE(Await(Score().GetValueAsync()).Result().Exists());  // nothing was written

  Inject().Inject(Fault::Delay(150ms, RequestKind::DatabaseRead));
  auto delayed = Score().GetValueAsync();
  // The request is held for 150 ms, so a wait of 50 ms runs out first and returns false. The
  // second wait returns as soon as the task ends; 10 s is only its upper limit.
  EXPECT_FALSE(delayed.Wait(50ms));
  EXPECT_TRUE(delayed.Wait(10s));
  EXPECT_TRUE(delayed.IsCompletedSuccessfully());
}

TEST_F(Faults, TheReadinessCheckReportsAFaultsCodeAsItsStatus) {
  EXPECT_EQ(Await(runtime->Readiness().CheckAndFixAsync()).Result(), ReadinessStatus::Available);
  Inject().Inject(Fault::FailWith(3, RequestKind::Readiness));
  // A fault does not make this task fail: code 3 arrives as the result, read as the status
  // Missing.
  EXPECT_EQ(Await(runtime->Readiness().CheckAndFixAsync()).Result(), ReadinessStatus::Missing);
  EXPECT_EQ(ReadinessStatusName(ReadinessStatus::Missing), "Missing");
}

TEST(FaultsOff, AreRefusedUnlessTheSettingsAllowThem) {
  // Declared before the runtime and so destroyed after it, which keeps the folder in place for as
  // long as the runtime uses it.
  testing_support::TempDataDir dir;
  ServicesSettings settings = testing_support::TestSettings(dir.Path());
  settings.allowTestFaults = false;
  ServicesRuntime runtime(settings);
  engine::LogCapture log;
  EXPECT_FALSE(runtime.Embedded()->Faults().Inject(Fault::Cancel()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Test faults are not allowed on this backend; the fault was ignored"));
  // The refused fault was not kept for later: the next request goes through uncancelled.
  EXPECT_TRUE(Await(runtime.DefaultDatabase().GetReference("a").SetValueAsync(1)).IsCompletedSuccessfully());
  // Settings left at their defaults also refuse faults, so a backend has to be told to accept
  // them.
  EXPECT_FALSE(ServicesSettings{}.allowTestFaults);
}

}  // namespace

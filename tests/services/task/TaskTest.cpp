/*
 * Follows a task from its source to its continuations. A TaskSource completes the task once, with
 * a result, an error or a cancellation; continuations then run on a worker, or on the main thread
 * when its queue is drained. The fixture supplies the executors both kinds need, and the test
 * thread plays the main thread by draining. The last tests fix what shutdown does: worker work is
 * finished, main-thread work is dropped.
 */
#include "services/task/Task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace services;
using namespace std::chrono_literals;

namespace {

// Each test gets its own executors with two workers, shut down when the fixture is destroyed.
class TaskTest : public ::testing::Test {
 protected:
  ~TaskTest() override { executors->Shutdown(); }
  template <class F>
  bool DrainUntil(F done) {
    // At most 5000 rounds with a 1 ms sleep, so about five seconds or somewhat more before giving
    // up.
    for (int i = 0; i < 5000 && !done(); ++i) {
      executors->MainThread().Drain();
      std::this_thread::sleep_for(1ms);
    }
    // Asked once more, so that work done by the last drain still counts.
    return done();
  }
  ExecutorsPtr executors = std::make_shared<Executors>(2);
};

TEST_F(TaskTest, OutcomesAreReportedAndTheFirstCompletionWins) {
  TaskSource<int> ok(executors), failed(executors), cancelled(executors);
  EXPECT_FALSE(ok.GetTask().IsCompleted());

  EXPECT_TRUE(ok.SetResult(7));
  // The setters return whether they completed the task. This one comes second, returns false and
  // leaves the result 7 in place.
  EXPECT_FALSE(ok.SetError(MakeError(ErrorSource::Services, 1, "late")));
  EXPECT_TRUE(ok.GetTask().IsCompletedSuccessfully());
  EXPECT_EQ(ok.GetTask().Result(), 7);
  EXPECT_EQ(ok.GetTask().Exception(), nullptr);

  auto base = MakeError(ErrorSource::Authentication, 12, "The password is wrong.");
  // The wrapper supplies the text, "Sign-in failed: " before the inner message, while BaseError
  // reaches through it to the original source and code 12.
  failed.SetError(ServiceError::Wrap("Sign-in", base));
  Task<int> f = failed.GetTask();
  EXPECT_TRUE(f.IsCompleted());
  EXPECT_TRUE(f.IsFaulted());
  EXPECT_FALSE(f.IsCanceled());
  EXPECT_EQ(f.ExceptionText(), "Sign-in failed: The password is wrong.");
  EXPECT_TRUE(f.Exception()->BaseError().IsAuthError());
  EXPECT_EQ(f.Exception()->BaseError().Code(), 12);
  EXPECT_THROW(f.Result(), std::logic_error);

  cancelled.SetCanceled();
  EXPECT_TRUE(cancelled.GetTask().IsCompleted());
  EXPECT_TRUE(cancelled.GetTask().IsCanceled());
  // Cancellation is an outcome of its own and carries no error, so code that reads Exception must
  // allow for null here.
  EXPECT_EQ(cancelled.GetTask().Exception(), nullptr);
  EXPECT_EQ(cancelled.GetTask().ExceptionText(), "");
}

TEST_F(TaskTest, WorkerContinuationRunsOffTheMainThreadWithTheResult) {
  TaskSource<std::string> source(executors);
  std::atomic<bool> ran{false}, onWorker{false};
  std::string seen;
  source.GetTask().ContinueWith([&](const Task<std::string>& t) {
    seen = t.Result();
    onWorker = executors->Workers().IsWorkerThread();
    // Set last: seen is a plain string, and the atomic store makes it visible to the test thread
    // once that thread reads ran as true.
    ran = true;
  });
  // Completed from a thread that is neither the main one nor a worker, so onWorker can only be
  // true if the continuation was handed to the pool.
  std::thread([&] { source.SetResult("done"); }).join();
  ASSERT_TRUE(DrainUntil([&] { return ran.load(); }));
  EXPECT_TRUE(onWorker);
  EXPECT_EQ(seen, "done");
}

TEST_F(TaskTest, MainThreadContinuationWaitsForTheDrainWhenAddedBeforeOrAfterCompletion) {
  TaskSource<void> source(executors);
  int before = 0, after = 0;
  std::thread::id ranOn;
  source.GetTask().ContinueWithOnMainThread([&](const Task<void>& t) {
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    ranOn = std::this_thread::get_id();
    ++before;
  });
  // The join makes sure the task is complete before the second continuation is added, which covers
  // both orders.
  std::thread([&] { source.SetResult(); }).join();
  source.GetTask().ContinueWithOnMainThread([&](const Task<void>&) { ++after; });
  EXPECT_EQ(before + after, 0);  // nothing runs outside a drain
  EXPECT_EQ(executors->MainThread().Drain(), 2u);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(TaskTest, OwnerBoundContinuationIsSkippedOnceItsOwnerIsDestroyed) {
  engine::VirtualClock clock;
  engine::World world(clock);
  engine::GameObject* kept = world.CreateObject("kept");
  engine::GameObject* gone = world.CreateObject("gone");
  TaskSource<int> source(executors);
  int keptRuns = 0, goneRuns = 0, unboundRuns = 0;
  source.GetTask().ContinueWithOnMainThread(kept, [&](const Task<int>&) { ++keptRuns; });
  source.GetTask().ContinueWithOnMainThread(gone, [&](const Task<int>&) { ++goneRuns; });
  source.GetTask().ContinueWithOnMainThread([&](const Task<int>&) { ++unboundRuns; });
  // Completing before the destroy means all three continuations are already queued when the owner
  // goes, so ownership has to be checked when the work runs, not just when it is queued.
  source.SetResult(1);
  world.Destroy(gone);  // as a scene change would
  executors->MainThread().Drain();
  EXPECT_EQ(keptRuns, 1);
  EXPECT_EQ(goneRuns, 0);
  EXPECT_EQ(unboundRuns, 1);  // work not bound to an owner goes on
}

TEST_F(TaskTest, WaitReturnsWhenCompletedOrTimesOut) {
  TaskSource<int> source(executors);
  EXPECT_FALSE(source.GetTask().Wait(5ms));
  std::thread t([&] {
    std::this_thread::sleep_for(10ms);
    source.SetResult(3);
  });
  EXPECT_TRUE(source.GetTask().Wait(10s));
  t.join();
  EXPECT_FALSE(Task<int>().Wait(1ms));  // an empty task never completes
}

TEST_F(TaskTest, ShutdownRunsQueuedWorkAndLaterPostsRunInline) {
  std::atomic<int> ran{0};
  for (int i = 0; i < 50; ++i) executors->Workers().Post([&] { ++ran; });
  // Shutdown returns only after the workers have run everything queued, so all 50 are counted
  // without further waiting. The later post runs on the calling thread, so 51 can be read at once.
  executors->Shutdown();
  EXPECT_EQ(ran.load(), 50);
  executors->Workers().Post([&] { ++ran; });
  EXPECT_EQ(ran.load(), 51);
}

TEST_F(TaskTest, ShutdownCancelsMainThreadContinuationsAndFreesWhatTheyHold) {
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  std::atomic<bool> ran{false};
  {
    // Both sources end with this block: one already completed, the other abandoned without an
    // outcome.
    TaskSource<int> done(executors), never(executors);
    done.GetTask().ContinueWithOnMainThread([held, &ran](const Task<int>&) { ran = true; });
    done.SetResult(1);  // queued for a drain that never comes
    // A request dropped unfinished: its continuations wait for nothing.
    never.GetTask().ContinueWithOnMainThread([held, &ran](const Task<int>&) { ran = true; });
    never.GetTask().ContinueWith([held, &ran](const Task<int>&) { ran = true; });
  }
  executors->MainThread().Post([held, &ran] { ran = true; });
  // From here only the captured copies keep the value alive, so the weak pointer shows whether the
  // dropped work was really freed.
  held.reset();
  ASSERT_FALSE(watch.expired());
  executors->Shutdown();
  // A post after shutdown is dropped, not run inline as the workers' posts are.
  executors->MainThread().Post([held = std::make_shared<int>(1), &ran] { ran = true; });  // too late
  EXPECT_EQ(executors->MainThread().Drain(), 0u);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(watch.expired());
  // Nothing queued keeps the executors alive in a cycle.
  EXPECT_EQ(executors.use_count(), 1);
}

}  // namespace

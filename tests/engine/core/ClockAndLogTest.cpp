// The clock (virtual and real) and the console log.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine::test {
namespace {

TEST(ClockTest, VirtualClockAdvancesByItsFrameTimeAndCarriesTheWallClock) {
  // A fixed start, so that the expected wall time does not depend on the day of the run.
  auto start = std::chrono::sys_days{std::chrono::year{2026} / 7 / 1} + std::chrono::hours{9};
  VirtualClock clock(0.25f, start);
  // Eight frames of 0.25 s are exactly 2 s, with no rounding, since 0.25 is exact in binary.
  for (int i = 0; i < 8; ++i) clock.Tick();
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.25f);
  EXPECT_DOUBLE_EQ(clock.Time(), 2.0);
  EXPECT_EQ(clock.FrameCount(), 8u);
  EXPECT_EQ(clock.Now(), start + std::chrono::seconds(2));
  clock.AdvanceWallClock(std::chrono::seconds(30));  // the app sat in the background
  EXPECT_EQ(clock.Now(), start + std::chrono::seconds(32));
  EXPECT_DOUBLE_EQ(clock.Time(), 2.0);
}

TEST(ClockTest, TimeScaleAffectsOnlyScaledTime) {
  VirtualClock clock(0.5f);
  clock.SetTimeScale(0.0f);
  clock.Tick();
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.5f);
  // A negative scale is held at zero, so scaled time can stop but not run backwards.
  clock.SetTimeScale(-3.0f);
  EXPECT_FLOAT_EQ(clock.TimeScale(), 0.0f);
}

TEST(ClockTest, RealClockMeasuresFramesAndCapsStalls) {
  RealClock clock(0.05f);
  clock.Tick();
  // The sleep lasts at least 80 ms, which is above the cap of 0.05 s however slow the machine is,
  // so the frame time comes out as exactly the cap.
  std::this_thread::sleep_for(std::chrono::milliseconds(80));
  clock.Tick();
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.05f);
  EXPECT_GT(clock.Time(), 0.05);
}

TEST(LogTest, CaptureKeepsLevelsAndTextVerbatim) {
  LogCapture log;
  Console::Log("<color=green>plain</color>");
  Console::Warning("careful");
  Console::Error("broken");
  auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Log);
  EXPECT_EQ(lines[0].text, "<color=green>plain</color>");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "careful"));
  // The text was logged, but as an error: Contains with a level matches only lines of that level.
  EXPECT_FALSE(log.Contains(LogLevel::Log, "broken"));
}

TEST(LogTest, ConsoleIsSafeFromManyThreads) {
  LogCapture log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 500; ++i) Console::Log("line");
    });
  // The count is read only after the threads have ended. The capture takes lines from other
  // threads too, and 8 * 500 = 4000 shows that none was lost.
  for (auto& th : threads) th.join();
  EXPECT_EQ(log.Count("line"), 4000u);
}

TEST(LogTest, NestedCapturesRestoreTheOuterOne) {
  LogCapture outer;
  {
    // Captures end in the reverse order of their start, which the inner scope ensures. While this
    // one lives it takes the lines alone, so "inner" does not appear in the outer one.
    LogCapture inner;
    Console::Log("inner");
    EXPECT_TRUE(inner.Contains("inner"));
  }
  Console::Log("outer");
  EXPECT_THAT(outer.Texts(), ::testing::ElementsAre("outer"));
}

}  // namespace
}  // namespace engine::test

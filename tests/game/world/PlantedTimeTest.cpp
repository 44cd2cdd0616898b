// The garden's planting time as text: written from the wall clock, read back to the same second.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "game/world/PlantedTime.h"

namespace {

using namespace std::chrono;
using WallTime = engine::Clock::WallTime;

// Runs the test in a time zone of its own and puts the machine's back afterwards.
class PlantedTimeTest : public ::testing::Test {
 protected:
  void InZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// Central European time, with summer time from the last Sunday of March to the last of October.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST_F(PlantedTimeTest, WritesTheLocalDateAndTimeToTheSecond) {
  const struct {
    const char* zone;
    WallTime utc;
    const char* text;
  } cases[] = {
      {"UTC0", sys_days{2026y / 7 / 1} + 9h + 5min + 7s, "07/01/2026 09:05:07"},
      {kCentralEurope, sys_days{2026y / 7 / 1} + 9h + 5min + 7s, "07/01/2026 11:05:07"},  // summer: +2
      {kCentralEurope, sys_days{2026y / 12 / 31} + 23h + 59min + 59s, "01/01/2027 00:59:59"},
      {"UTC0", sys_days{2028y / 2 / 29} + 500ms, "02/29/2028 00:00:00"},  // the fraction is dropped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    InZone(c.zone);
    EXPECT_EQ(FormatPlantedTime(c.utc), c.text);
    EXPECT_EQ(ParsePlantedTime(c.text), floor<seconds>(c.utc));
  }
}

TEST_F(PlantedTimeTest, ReadsBackWhatTheVirtualWallClockWroteAcrossAChangeOfSummerTime) {
  InZone(kCentralEurope);
  // Half a minute before summer time begins (02:00 local on 29 March 2026), then the app sits in
  // the background for an hour.
  engine::VirtualClock clock(0.25f, sys_days{2026y / 3 / 29} + 59min + 30s);
  for (int i = 0; i < 3; ++i) clock.Tick();  // 0.75 s: whole seconds only
  std::string planted = FormatPlantedTime(clock.Now());
  EXPECT_EQ(planted, "03/29/2026 01:59:30");
  clock.AdvanceWallClock(hours(1));
  std::optional<WallTime> back = ParsePlantedTime(planted);
  ASSERT_TRUE(back);
  EXPECT_DOUBLE_EQ(duration<double>(clock.Now() - *back).count(), 3600.75);
  EXPECT_EQ(FormatPlantedTime(clock.Now()), "03/29/2026 03:59:30");
}

TEST_F(PlantedTimeTest, AnythingButAWholeRealDateAndTimeReadsAsNothing) {
  InZone("UTC0");
  for (const char* text : {"", "Wait", "07/01/2026", "7/1/2026 9:05:07", "07/01/2026 09:05:07 ", " 07/01/2026 09:05:07",
                           "07-01-2026 09:05:07", "2026/07/01 09:05:07", "0a/01/2026 09:05:07", "+7/01/2026 09:05:07",
                           "13/01/2026 09:05:07", "00/10/2026 09:05:07", "02/29/2027 12:00:00", "04/31/2026 12:00:00",
                           "07/01/2026 24:00:00", "07/01/2026 09:60:00", "07/01/2026 09:05:60"})
    EXPECT_FALSE(ParsePlantedTime(text)) << '"' << text << '"';
  EXPECT_TRUE(ParsePlantedTime("02/29/2028 23:59:59"));
}

}  // namespace

// Decimal rounding with halves to even, and critically damped smoothing.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/DecimalRound.h"
#include "engine/core/Random.h"
#include "engine/core/Smoothing.h"

namespace engine::test {
namespace {

// A tie is judged on the decimal digits, not on the stored binary value: 0.0055f is stored
// slightly below 0.0055, so rounding the stored value would give 0.005, yet 0.006 is expected.
// 1.2345 is a tie and goes to the even 4, while 1.23451 is past the half and goes up.
TEST(DecimalRoundTest, HalvesGoToTheEvenDigitAsTheValueReadsInDecimal) {
  struct Case {
    float value;
    int decimals;
    float expected;
  } cases[] = {
      {0.0025f, 3, 0.002f}, {0.0035f, 3, 0.004f}, {0.0045f, 3, 0.004f}, {0.0055f, 3, 0.006f},
      {1.2345f, 3, 1.234f}, {1.23451f, 3, 1.235f}, {-0.0035f, 3, -0.004f}, {0.3333333f, 3, 0.333f},
      {5.335f, 3, 5.335f},  {1.9999f, 3, 2.0f},    {2.5f, 0, 2.0f},        {3.5f, 0, 4.0f},
      {0.0f, 3, 0.0f},      {-0.0004f, 3, 0.0f},   {1e7f, 3, 1e7f},        {123456.7891f, 3, 123456.789f},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
  // NaN compares unequal even to itself, so it cannot be a row in the table.
  EXPECT_TRUE(std::isnan(RoundHalfEven(NAN, 3)));
}

// The difference is brought into the half turn on either side of zero: 10 - 350 = -340, and a full
// turn more gives 20.
TEST(SmoothingTest, DeltaAngleTakesTheShortWayRound) {
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(DeltaAngle(0, 720 + 90), 90);
  EXPECT_FLOAT_EQ(DeltaAngle(0, -270), 90);
}

TEST(SmoothingTest, ApproachesWithoutOvershootInAboutTheSmoothTime) {
  // The velocity is carried from step to step through v, so it must outlive the loop body.
  float v = 0, x = 0;
  // Sixty steps make one second, a little over eight smooth times of 0.12.
  for (int i = 0; i < 60; ++i) {
    x = SmoothDamp(x, 10, v, 0.12f, 1.0f / 60);
    EXPECT_LE(x, 10.0f);
  }
  EXPECT_NEAR(x, 10, 0.01f);
  // An angle from 350 towards 10 goes up through 360, not down through 180.
  float rate = 0, yaw = 350;
  yaw = SmoothDampAngle(yaw, 10, rate, 0.12f, 1.0f / 60);
  // The result is not wrapped back below 360, so a plain comparison shows the direction.
  EXPECT_GT(yaw, 350);
  EXPECT_GT(rate, 0);
}

TEST(RandomTest, RangeStaysInsideAndAnEmptyRangeGivesItsStart) {
  Random::InitState(7);
  bool seen[3] = {};
  for (int i = 0; i < 300; ++i) {
    int r = Random::Range(0, 3);
    // These two assert rather than expect, because r indexes seen just below.
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3);
    seen[r] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
  EXPECT_EQ(Random::Range(4, 4), 4);
}

}  // namespace
}  // namespace engine::test

/*
 * Checks how a ChallengeSelector draws an amount or an interval and then moves its own limits for
 * the next call. The table tests script the dice, so they can check the result, the new limits and
 * the order and range of both draws. The repeated runs use a seeded generator and check bounds on
 * each run and the final limits. The limits live in the record itself, so each call changes what
 * the next one may return.
 */
#include "hazards/ChallengeSelector.h"

#include <gtest/gtest.h>

#include "HazardFixture.h"

using namespace platform;
using namespace quorvel;
using hazardtest::ScriptedDice;

namespace {

ChallengeSelector Amounts(int curMin, int curMax, int allowedMin, int allowedMax, int increment) {
  ChallengeSelector c;
  c.currentMinValue = curMin;
  c.currentMaxValue = curMax;
  c.allowedMinValue = allowedMin;
  c.allowedMaxValue = allowedMax;
  c.maxIncrement = increment;
  return c;
}

// Each row: the record before a run, what the dice say, and what the run returns and leaves.
struct AmountCase {
  const char* name;
  int curMin, curMax, allowedMin, allowedMax, increment;
  // These two are handed to the dice in this order: the first draw decides the amount, the second
  // how far both limits rise.
  int amountDraw, growthDraw;
  int expectAmount, expectMin, expectMax;
};

TEST(ChallengeSelector, RandomAmountDrawsThenTightensTowardItsCeilings) {
  // Both limits rise by the same growth and are then capped separately. In the third row growth 2
  // would give 6 and 7, and the ceilings hold them at 4 and 6. In the fourth the range from 1 up
  // to but excluding 1 is empty, so the scripted 99 is not used and the growth is 1.
  const AmountCase cases[] = {
      {"low draw, small growth", 2, 3, 4, 6, 2, 2, 1, 2, 3, 4},
      {"high draw, large growth", 2, 3, 4, 6, 2, 3, 2, 3, 3, 5},
      {"bounds stop at the ceilings", 4, 5, 4, 6, 2, 5, 2, 5, 4, 6},
      {"growth 0 allowed: an empty range gives 1", 1, 1, 3, 9, 0, 1, 99, 1, 2, 2},
      {"amount 0 still tightens", 0, 0, 1, 2, 1, 0, 1, 0, 1, 1},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDice dice;
    dice.source.ints = {c.amountDraw, c.growthDraw};
    ChallengeSelector r = Amounts(c.curMin, c.curMax, c.allowedMin, c.allowedMax, c.increment);
    EXPECT_EQ(r.RandomAmount(), c.expectAmount);
    EXPECT_EQ(r.currentMinValue, c.expectMin);
    EXPECT_EQ(r.currentMaxValue, c.expectMax);
    // The amount comes first, both bounds included; then the growth from 1 to maxIncrement.
    ASSERT_EQ(dice.source.draws.size(), 2u);
    EXPECT_EQ(dice.source.draws[0].lo, c.curMin);
    // The upper end of an integer draw is exclusive, so the record asks for one more than its
    // maximum.
    EXPECT_EQ(dice.source.draws[0].hi, c.curMax + 1);
    EXPECT_EQ(dice.source.draws[1].lo, 1);
    EXPECT_EQ(dice.source.draws[1].hi, c.increment + 1);
  }
}

TEST(ChallengeSelector, RepeatedRunsSettleAtTheCeilings) {
  Random::InitState(7);
  ChallengeSelector r = Amounts(2, 3, 4, 6, 2);
  // Growth is at least 1 per run, so 2 to 4 and 3 to 6 take three runs at most; the rest show that
  // the limits then stay put.
  for (int run = 0; run < 10; ++run) {
    // Read before the call, because RandomAmount raises the limits after drawing from them.
    const int lo = r.currentMinValue, hi = r.currentMaxValue;
    const int amount = r.RandomAmount();
    EXPECT_GE(amount, lo);
    EXPECT_LE(amount, hi);
    EXPECT_LE(r.currentMinValue, 4);
    EXPECT_LE(r.currentMaxValue, 6);
  }
  EXPECT_EQ(r.currentMinValue, 4);
  EXPECT_EQ(r.currentMaxValue, 6);
}

struct RateCase {
  const char* name;
  float minRate, maxRate, decrement, floorRate;
  float intervalDraw, shrinkDraw;
  // The longest interval less the shrink, but not below floorRate: 2.0 - 0.1 gives 1.9, while 1.2
  // - 0.6 would give 0.6 and is held at 1.0.
  float expectMax;
};

TEST(ChallengeSelector, RandomSpawnRateShrinksTheLongestIntervalToItsFloor) {
  const RateCase cases[] = {
      {"smallest shrink", 0.5f, 2.0f, 0.5f, 1.0f, 1.25f, 0.1f, 1.9f},
      {"largest shrink", 0.5f, 2.0f, 0.5f, 1.0f, 0.5f, 0.6f, 1.4f},
      {"held at the floor", 0.5f, 1.2f, 0.5f, 1.0f, 0.7f, 0.6f, 1.0f},
      {"already at the floor", 0.5f, 1.0f, 0.5f, 1.0f, 0.9f, 0.3f, 1.0f},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDice dice;
    dice.source.floats = {c.intervalDraw, c.shrinkDraw};
    ChallengeSelector r;
    r.minSpawnRate = c.minRate;
    r.maxSpawnRate = c.maxRate;
    r.maxAllowedDecrement = c.decrement;
    r.minAllowedSpawnRate = c.floorRate;
    EXPECT_FLOAT_EQ(r.RandomSpawnRate(), c.intervalDraw);
    EXPECT_FLOAT_EQ(r.maxSpawnRate, c.expectMax);
    EXPECT_FLOAT_EQ(r.minSpawnRate, c.minRate);  // never changes
    ASSERT_EQ(dice.source.draws.size(), 2u);
    EXPECT_FLOAT_EQ(dice.source.draws[0].lo, c.minRate);
    EXPECT_FLOAT_EQ(dice.source.draws[0].hi, c.maxRate);
    // The shrink range is shifted up by 0.1, so a decrement of 0.5 draws from 0.1 to 0.6 and a run
    // takes off at least 0.1.
    EXPECT_FLOAT_EQ(dice.source.draws[1].lo, 0.1f);
    EXPECT_FLOAT_EQ(dice.source.draws[1].hi, c.decrement + 0.1f);
  }
}

TEST(ChallengeSelector, IntervalStaysBetweenTheBoundsOnceTheyCross) {
  // The floor lets maxSpawnRate fall below minSpawnRate: the draw is then between the two the
  // other way round.
  Random::InitState(3);
  ChallengeSelector r;
  r.minSpawnRate = 2.0f;
  r.maxSpawnRate = 2.0f;
  r.maxAllowedDecrement = 0.4f;
  r.minAllowedSpawnRate = 0.5f;
  // Going from 2.0 to 0.5 at no less than 0.1 per run takes 15 runs at most, so 20 are enough to
  // reach the floor.
  for (int run = 0; run < 20; ++run) {
    const float before = r.maxSpawnRate;
    const float interval = r.RandomSpawnRate();
    EXPECT_GE(interval, std::min(before, 2.0f));
    EXPECT_LE(interval, std::max(before, 2.0f));
    EXPECT_GE(r.maxSpawnRate, 0.5f);
  }
  EXPECT_FLOAT_EQ(r.maxSpawnRate, 0.5f);
}

}  // namespace

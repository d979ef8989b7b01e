/*
 * Checks the vector and scalar helpers and the random source at their edges: tiny lengths,
 * overshooting steps, negative input, equal or reversed bounds and signed zeros. Plain tests
 * suffice, since no engine is involved; the random source keeps shared state, which its test seeds
 * itself.
 */
#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/core/Random.h"

using namespace platform;

TEST(Math, NormalizeTinyVectorGivesZero) {
  EXPECT_EQ(Vector2(0.000005f, 0.0f).normalized(), Vector2::zero());
  Vector2 n = Vector2(3, 4).normalized();
  EXPECT_FLOAT_EQ(n.x, 0.6f);
  EXPECT_FLOAT_EQ(n.y, 0.8f);
}

TEST(Math, MoveTowardsLandsExactlyAndNegativeStepMovesAway) {
  EXPECT_EQ(math::MoveTowards(Vector2(0, 0), Vector2(1, 0), 1.0f), Vector2(1, 0));
  EXPECT_EQ(math::MoveTowards(Vector2(0, 0), Vector2(1, 0), 5.0f), Vector2(1, 0));
  Vector2 away = math::MoveTowards(Vector2(0, 0), Vector2(2, 0), -0.5f);
  EXPECT_FLOAT_EQ(away.x, -0.5f);
}

TEST(Math, RepeatAndPingPong) {
  struct Case {
    float t, len, repeat, ping;
  };
  // Repeat wraps into 0 to len, so -0.5 gives 1.5; PingPong folds over twice that, so 2.5 comes
  // back as 4 - 2.5 = 1.5.
  for (Case c : {Case{0.5f, 2, 0.5f, 0.5f}, Case{2.5f, 2, 0.5f, 1.5f}, Case{-0.5f, 2, 1.5f, 0.5f},
                 Case{4.0f, 2, 0.0f, 0.0f}, Case{3.0f, 2, 1.0f, 1.0f}}) {
    EXPECT_FLOAT_EQ(math::Repeat(c.t, c.len), c.repeat) << c.t;
    EXPECT_FLOAT_EQ(math::PingPong(c.t, c.len), c.ping) << c.t;
  }
}

TEST(Random, RangesFollowTheirBounds) {
  Random::InitState(7);
  EXPECT_EQ(Random::Range(3, 3), 3);
  // Reversed bounds give back the first argument. For ints the upper bound is left out, for floats
  // it may come up.
  EXPECT_EQ(Random::Range(5, 2), 5);
  bool sawLo = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLo |= v == 0;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
  }
  EXPECT_TRUE(sawLo);
  Random::InitState(7);
  int a = Random::Range(0, 1000000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000000), a);
}

// A turn of nothing gives, to the bit, what the cosine and sine would: signed zeros and
// infinities included, so poses read through an unturned parent are the same as ever.
TEST(Math, RotateByZeroMatchesTheFullTurnToTheBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const Vector2 cases[] = {{3.5f, -2},     {-0.0f, 1},  {-0.0f, -1}, {0, -0.0f},
                           {-0.0f, -0.0f}, {1e-30f, 7}, {inf, 1},    {2, -inf}};
  // Compared as bits because == takes 0 and -0 as equal, and the NaN from infinity times zero
  // equals nothing.
  auto bits = [](float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
  };
  // The sign of the zero turn counts: for {-0, 1}, x is -0 - 0 = -0 at 0 degrees but -0 + 0 = 0 at
  // -0 degrees.
  for (const float deg : {0.0f, -0.0f})
    for (const Vector2 v : cases) {
      const float a = deg * kDeg2Rad, c = std::cos(a), s = std::sin(a);
      const Vector2 want{v.x * c - v.y * s, v.x * s + v.y * c};
      const Vector2 got = math::Rotate(v, deg);
      EXPECT_EQ(bits(got.x), bits(want.x)) << v.x << "," << v.y << " by " << deg;
      EXPECT_EQ(bits(got.y), bits(want.y)) << v.x << "," << v.y << " by " << deg;
    }
}

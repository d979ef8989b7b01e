/*
 * Checks how far a star turns over a known number of frames, with and without time scaling, across
 * a pause of the component, and with the random option on. MakeSpinner builds a star at 10
 * degrees, and Step then advances it in frames of 1/64 s, so the expected angle is 10 plus rate
 * times time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "services/SimpleStarRotator.h"
#include "support/EngineFixture.h"

using namespace platform;
using quorvel::SimpleStarRotator;
using State = SimpleStarRotator::State;

namespace {

class SimpleStarRotatorTest : public testsupport::EngineFixture {
 public:
  SimpleStarRotator& MakeSpinner(State state, float rate) {
    GameObject& o = scene->CreateObject("Star");
    o.transform().SetLocalRotation(10);
    auto& s = o.AddComponent<SimpleStarRotator>();
    s.state = state;
    s.rotationAngle = rate;
    s.rectTransform = &o.transform();
    return s;
  }
};

TEST_F(SimpleStarRotatorTest, TurnsByRateTimesTheFrameTimeOfItsState) {
  struct Case {
    State state;
    float rate;
    float timeScale;
    float turned;  // after 16 frames of 1/64 s
  };
  // Sixteen frames last 0.25 s, so a rate of 90 turns by 22.5, or 11.25 at half speed. The
  // unscaled state ignores the time scale, even at 0, and the cast value 2 turns nothing. The last
  // case leaves the scale at 1.
  for (Case c : {Case{State::Scaled, 90, 1, 22.5f}, Case{State::Scaled, 90, 0.5f, 11.25f},
                 Case{State::Scaled, 90, 0, 0}, Case{State::Unscaled, 90, 0, 22.5f},
                 Case{State::Unscaled, -90, 2, -22.5f}, Case{State::Scaled, 0, 1, 0},
                 Case{static_cast<State>(2), 90, 1, 0}}) {
    Time::SetTimeScale(c.timeScale);
    SimpleStarRotator& s = MakeSpinner(c.state, c.rate);
    Step(16);
    EXPECT_FLOAT_EQ(s.transform().localRotation(), 10 + c.turned)
        << "state " << static_cast<int>(c.state) << " rate " << c.rate << " scale " << c.timeScale;
    Destroy(s.gameObject());
  }
}

TEST_F(SimpleStarRotatorTest, SwitchedOffItStopsWhereItIsAndContinuesFromThere) {
  SimpleStarRotator& s = MakeSpinner(State::Scaled, 64);
  Step(4);
  s.SetEnabled(false);
  Step(8);
  // Four frames at 64 degrees per second add 4 to the starting 10; the eight frames switched off
  // add nothing, and four more lead to 18.
  EXPECT_FLOAT_EQ(s.transform().localRotation(), 14);
  s.SetEnabled(true);
  Step(4);
  EXPECT_FLOAT_EQ(s.transform().localRotation(), 18);
}

// Counts the float draws and where they were asked for.
class CountingSource : public RandomSource {
 public:
  std::vector<std::pair<float, float>> floatDraws;
  int RangeInt(int lo, int) override { return lo; }
  float RangeFloat(float lo, float hi) override {
    floatDraws.emplace_back(lo, hi);
    // Returns the upper bound, 70 in the test below, so a draw that replaced the rate of 64 would
    // show.
    return hi;
  }
};

TEST_F(SimpleStarRotatorTest, RandomRotationDrawsOnEachActivationButKeepsTheRate) {
  CountingSource source;
  Random::SetSource(&source);
  SimpleStarRotator& s = MakeSpinner(State::Scaled, 64);
  // Switched off before the flag is set, so the two draws come from switching on the component and
  // then its object.
  s.SetEnabled(false);
  s.randomRotation = true;
  s.SetEnabled(true);
  s.gameObject().SetActive(false);
  s.gameObject().SetActive(true);
  // The source is a local object, so it is taken out before an ASSERT can leave the test early.
  Random::SetSource(nullptr);
  ASSERT_EQ(source.floatDraws.size(), 2u);
  EXPECT_EQ(source.floatDraws[0], (std::pair<float, float>{60, 70}));
  EXPECT_EQ(s.rotationAngle, 64);
}

}  // namespace

/*
 * Checks when routines resume and what ends them. Runner's coroutines count their progress in
 * steps, and most set done on reaching their end, so a test starts one, steps the engine and reads
 * how far it got. StartRoutine runs the body at once up to its first wait; after that the engine's
 * frames resume it. A routine belongs to the component it is started on, and ends when that
 * component's object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "support/CaseName.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// Starts the routine it is given and counts how far it got.
class Runner : public Component {
 public:
  int steps = 0;
  bool done = false;

  Routine WaitScaled(float t) {
    ++steps;
    co_await Seconds{t};
    ++steps;
    done = true;
  }
  Routine WaitReal(float t) {
    ++steps;
    co_await RealSeconds{t};
    ++steps;
    done = true;
  }
  // Takes one step on starting and one per resume, then a last resume to finish: Frames(3) shows
  // 1, 2, 3 and is done in the third frame.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++steps;
      co_await NextFrame{};
    }
    done = true;
  }
  Routine Child() {
    co_await Seconds{0.25f};
    ++steps;
  }
  // Adds 3 steps over two waits of 0.25 s: one from either child and one of its own between them.
  Routine Parent() {
    co_await Child();
    ++steps;
    co_await Child();
    done = true;
  }
  Routine Throws() {
    // Waits first, so that the exception leaves from a resume in the engine's frame and not from
    // StartRoutine.
    co_await NextFrame{};
    throw std::runtime_error("bad step");
  }
  Routine StopsItself() {
    ++steps;
    StopAllRoutines();
    ++steps;  // runs on to its next wait
    co_await NextFrame{};
    ++steps;  // never
  }
};

class RoutineTest : public testsupport::EngineFixture {
 public:
  // Public, as the lambdas in the table of ways reach it through a RoutineTest reference. The
  // scene comes from the base fixture, which is built before this member.
  Runner& runner = scene->CreateObject("Runner").AddComponent<Runner>();
};

TEST_F(RoutineTest, StartRunsToFirstWait) {
  runner.StartRoutine(runner.Frames(3));
  EXPECT_EQ(runner.steps, 1);
  Step(1);
  EXPECT_EQ(runner.steps, 2);
  Step(2);
  EXPECT_TRUE(runner.done);
}

struct WaitCase {
  const char* name;
  bool real;
  float wait;
  float timeScale;
  int framesUntilDone;  // frames of 1/64 s; -1 = never within 200
};

// Found by GoogleTest through the argument's namespace, so a failing case prints as words and not
// as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << c.name << " (" << (c.real ? "real" : "scaled") << " wait " << c.wait << " s at time scale "
      << c.timeScale << ", done after " << c.framesUntilDone << " frames)";
}

class RoutineWaits : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeOnTheRightFrame) {
  const WaitCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  runner.StartRoutine(c.real ? runner.WaitReal(c.wait) : runner.WaitScaled(c.wait));
  int frames = 0;
  // The cap ends the paused case, whose scaled clock stands still; it is then reported as -1.
  while (!runner.done && frames < 200) {
    Step(1);
    ++frames;
  }
  EXPECT_EQ(runner.done ? frames : -1, c.framesUntilDone) << c.name;
}

// At 1/64 s a frame, 0.25 s takes 16 frames, and 32 at half speed. A wait of zero or less takes
// one frame, even at time scale 0.
INSTANTIATE_TEST_SUITE_P(Table, RoutineWaits,
                         ::testing::Values(WaitCase{"scaled 0.25 s", false, 0.25f, 1, 16},
                                           WaitCase{"scaled at half speed", false, 0.25f, 0.5f, 32},
                                           WaitCase{"scaled stands still when paused", false, 0.25f,
                                                    0, -1},
                                           WaitCase{"real runs while paused", true, 0.25f, 0, 16},
                                           WaitCase{"zero wait is next frame", false, 0, 1, 1},
                                           WaitCase{"negative wait is next frame", false, -1, 0, 1},
                                           WaitCase{"real zero is next frame", true, 0, 1, 1}),
                         testsupport::CaseName{});

TEST_F(RoutineTest, AwaitingARoutineRunsItNested) {
  runner.StartRoutine(runner.Parent());
  StepSeconds(0.25);
  EXPECT_EQ(runner.steps, 2);  // child finished, parent went on and started the second child
  StepSeconds(0.25);
  EXPECT_TRUE(runner.done);
  EXPECT_EQ(runner.runningRoutineCount(), 0);
}

TEST_F(RoutineTest, EveryWayARoutineEnds) {
  struct Way {
    const char* name;
    std::function<void(RoutineTest&)> end;
  };
  GameObject& obj = runner.gameObject();
  for (const Way& way : {
           Way{"StopAllRoutines", [](RoutineTest& t) { t.runner.StopAllRoutines(); }},
           Way{"deactivation", [&](RoutineTest&) { obj.SetActive(false); }},
           Way{"parent deactivation",
               [&](RoutineTest& t) {
                 GameObject& p = t.scene->CreateObject("P");
                 obj.transform().SetParent(&p.transform());
                 p.SetActive(false);
               }},
       }) {
    // Undoes the way before this one: an inactive object would refuse the new routine, and
    // detaching lets the ways stand in whatever order.
    obj.SetActive(true);
    obj.transform().SetParent(nullptr);
    runner.steps = 0;
    runner.done = false;
    runner.StartRoutine(runner.Frames(100));
    Step(1);
    way.end(*this);
    int before = runner.steps;
    Step(3);
    EXPECT_EQ(runner.steps, before) << way.name;
    EXPECT_EQ(runner.runningRoutineCount(), 0) << way.name;
  }
}

TEST_F(RoutineTest, DestroyEndsRoutinesButSwitchingOffDoesNot) {
  runner.StartRoutine(runner.Frames(100));
  runner.SetEnabled(false);
  Step(2);
  EXPECT_EQ(runner.steps, 3) << "a switched-off component's routines run on";

  // A routine can also be started on a switched-off component of an active object.
  runner.StartRoutine(runner.WaitScaled(0.0f));
  Step(1);
  EXPECT_TRUE(runner.done);

  // Destroy takes effect at the end of the frame, so the count is read after one more.
  Destroy(runner.gameObject());
  Step(1);
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartRoutines) {
  runner.gameObject().SetActive(false);
  // The steps stay 0 because calling Frames(2) just makes the routine; its body waits for
  // StartRoutine, which refuses here.
  EXPECT_FALSE(runner.StartRoutine(runner.Frames(2)).valid());
  EXPECT_EQ(runner.steps, 0);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
  runner.StartRoutine(runner.Throws());
  Step(2);
  EXPECT_EQ(Log::CountContaining("Runner/Runner routine: bad step"), 1);
  EXPECT_EQ(runner.runningRoutineCount(), 0);
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
  runner.StartRoutine(runner.StopsItself());
  EXPECT_EQ(runner.steps, 2);
  Step(2);
  EXPECT_EQ(runner.steps, 2);
  EXPECT_EQ(runner.runningRoutineCount(), 0);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
  auto a = runner.StartRoutine(runner.Frames(100));
  runner.StartRoutine(runner.Frames(100));
  runner.StopRoutine(a);
  EXPECT_EQ(runner.runningRoutineCount(), 1);
}

// More routines than a component keeps in place: each ends on its own frame and stopping one in
// the middle leaves the others running.
TEST_F(RoutineTest, ManyRoutinesOnOneComponentEachEndOnTime) {
  Runner* counters[7];
  RoutineHandle middle;
  for (int i = 0; i < 7; ++i) {
    counters[i] = &scene->CreateObject("Counter").AddComponent<Runner>();
    // The body belongs to the counter but the routine to runner, so one component holds seven at
    // once.
    RoutineHandle h = runner.StartRoutine(counters[i]->Frames(i + 1));
    if (i == 3) middle = h;
  }
  EXPECT_EQ(runner.runningRoutineCount(), 7);
  runner.StopRoutine(middle);
  EXPECT_EQ(runner.runningRoutineCount(), 6);
  for (int frame = 1; frame <= 7; ++frame) {
    Step(1);
    int ended = 0;
    // The routine of index i ends in frame i + 1, and index 3 is already stopped. After frame 5,
    // indexes 0, 1, 2 and 4 have ended, leaving 6 - 4 = 2.
    for (int i = 0; i < 7; ++i) ended += i != 3 && i + 1 <= frame;
    EXPECT_EQ(runner.runningRoutineCount(), 6 - ended) << "after frame " << frame;
  }
  for (int i = 0; i < 7; ++i) EXPECT_EQ(counters[i]->done, i != 3) << i;
}

}  // namespace

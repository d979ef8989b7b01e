/*
 * Pins the order in which the engine calls into components, by comparing a written journal with
 * the exact lines expected. Recorders append to the fixture's journal, and triggers change the
 * scene from inside an Update, so that a test can see what a change made mid-frame does to the
 * rest of that frame. The journal is cleared between stages, which leaves just the calls of the
 * stage under test.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/ExecutionOrder.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

using namespace platform;
using testsupport::Journal;
using Lines = std::vector<std::string>;

namespace {

// Writes every lifecycle call it gets as "name.Call".
class Recorder : public Component {
 public:
  Recorder(Journal& j, std::string n) : j_(j), n_(std::move(n)) {}
  void Awake() override { j_.Add(n_ + ".Awake"); }
  void OnEnable() override { j_.Add(n_ + ".OnEnable"); }
  void Start() override { j_.Add(n_ + ".Start"); }
  void Update() override { j_.Add(n_ + ".Update"); }
  void LateUpdate() override { j_.Add(n_ + ".LateUpdate"); }
  void FixedUpdate() override { j_.Add(n_ + ".FixedUpdate"); }
  void OnDisable() override { j_.Add(n_ + ".OnDisable"); }
  void OnDestroy() override { j_.Add(n_ + ".OnDestroy"); }

 protected:
  Journal& j_;
  std::string n_;
};

// A type of its own because execution order is set per type: -100 moves these ahead while plain
// recorders keep their place.
class EarlyRecorder : public Recorder {
  using Recorder::Recorder;
};

// Runs an action in its Update once, on the frame given.
class Trigger : public Component {
 public:
  std::function<void()> action;
  // Frames count from 1 in these tests: the first Step runs frame 1, so a value of 2 acts in the
  // second.
  std::uint64_t onFrame = 0;
  void Update() override {
    if (Time::frameCount() == onFrame && action) action();
  }
};

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("broken"); }
};

class LifecycleTest : public testsupport::EngineFixture {
 protected:
  // The order table is static and would outlive the engine, so it is emptied lest -100 carry over
  // into a later test.
  ~LifecycleTest() override { ExecutionOrder::Clear(); }
  Journal j;
};

TEST_F(LifecycleTest, SceneLoadRunsAwakeAndEnableInExecutionOrderThenStartOnFirstFrame) {
  ExecutionOrder::Set<EarlyRecorder>(-100);
  // The calls wait until this builder returns: b is added second yet wakes first, and off,
  // switched off after its component was added, gets no Awake.
  engine.RegisterScene("Level", [this](Scene& s) {
    GameObject& a = s.CreateObject("A");
    a.AddComponent<Recorder>(j, "a");
    GameObject& b = s.CreateObject("B");
    b.AddComponent<EarlyRecorder>(j, "b");
    GameObject& c = s.CreateObject("C", &a.transform());
    c.AddComponent<Recorder>(j, "c");
    GameObject& off = s.CreateObject("Off");
    off.AddComponent<Recorder>(j, "off");
    off.SetActive(false);
  });
  engine.LoadSceneNow("Level");
  EXPECT_EQ(j.lines,
            (Lines{"b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable"}));
  j.Clear();
  Step(1, 1.0 / 64);  // no fixed step yet (0.0156 < 0.02)
  EXPECT_EQ(j.lines, (Lines{"b.Start", "a.Start", "c.Start", "b.Update", "a.Update", "c.Update",
                            "b.LateUpdate", "a.LateUpdate", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationMidFrameStartsNextFrameAndDeactivationDisablesChildren) {
  GameObject& parent = scene->CreateObject("P");
  GameObject& child = scene->CreateObject("Ch", &parent.transform());
  parent.SetActive(false);
  child.AddComponent<Recorder>(j, "ch");
  EXPECT_TRUE(j.lines.empty()) << "no Awake while inactive";

  auto& trig = scene->CreateObject("T").AddComponent<Trigger>();
  trig.onFrame = 2;
  trig.action = [&] { parent.SetActive(true); };
  Step(2);
  EXPECT_EQ(j.lines, (Lines{"ch.Awake", "ch.OnEnable"})) << "no Start or Update in the same frame";
  j.Clear();
  Step(1);
  // The fixed step that falls in this frame (3/64 s passes 0.04 s) comes before Start, so ch gets
  // no FixedUpdate.
  EXPECT_EQ(j.lines, (Lines{"ch.Start", "ch.Update", "ch.LateUpdate"}));
  j.Clear();
  parent.SetActive(false);
  EXPECT_EQ(j.lines, (Lines{"ch.OnDisable"}));
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own switch stays on and just the parent holds it inactive, so switching the parent
  // back on is enough.
  EXPECT_TRUE(child.activeSelf());
  j.Clear();
  Step(1);
  EXPECT_TRUE(j.lines.empty());
  parent.SetActive(true);
  EXPECT_EQ(j.lines, (Lines{"ch.OnEnable"})) << "Awake and Start run once only";
}

TEST_F(LifecycleTest, SwitchingComponentOffStopsCallsAtOnce) {
  auto& r = scene->CreateObject("R").AddComponent<Recorder>(j, "r");
  Step(1);
  j.Clear();
  r.SetEnabled(false);
  EXPECT_EQ(j.lines, (Lines{"r.OnDisable"}));
  Step(3);
  EXPECT_EQ(j.lines, (Lines{"r.OnDisable"}));
  r.SetEnabled(true);
  EXPECT_EQ(j.lines, (Lines{"r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsPerFixedStepBeforeUpdate) {
  scene->CreateObject("R").AddComponent<Recorder>(j, "r");
  Step(1, 0.02);  // first frame: Start comes after the step, so no FixedUpdate yet
  j.Clear();
  // 0.04 s holds two steps of 0.02 s, hence two FixedUpdate calls before one Update.
  Step(1, 0.04);
  EXPECT_EQ(j.lines, (Lines{"r.FixedUpdate", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrame) {
  GameObject& o = scene->CreateObject("D");
  o.AddComponent<Recorder>(j, "d");
  Step(1);
  j.Clear();
  auto& trig = scene->CreateObject("T").AddComponent<Trigger>();
  trig.onFrame = 2;
  trig.action = [&] {
    Destroy(o);
    j.Add("destroy asked");
  };
  Step(1);
  // Two frames of 1/64 s pass 0.02 s, so a fixed step falls in here; its line is beside the point.
  std::erase(j.lines, "d.FixedUpdate");
  EXPECT_EQ(j.lines,
            (Lines{"d.Update", "destroy asked", "d.LateUpdate", "d.OnDisable", "d.OnDestroy"}));
  EXPECT_EQ(scene->Find("D"), nullptr);
}

TEST_F(LifecycleTest, ThrowingComponentIsLoggedAndOthersRun) {
  scene->CreateObject("Bad").AddComponent<Thrower>();
  scene->CreateObject("Good").AddComponent<Recorder>(j, "good");
  Step(2);
  // One error per frame: the throw is caught around the single call, and the component stays
  // enabled for the next frame.
  EXPECT_EQ(Log::Count(LogLevel::Error, "Exception in Bad/Thrower.Update: broken"), 2);
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "good.Update"), 2);
}

}  // namespace

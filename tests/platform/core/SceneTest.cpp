/*
 * Covers what a scene promises its components: reloading, instance slots, posted completions,
 * templates, tag lookups, fixed steps, events, references and transforms. The tests put small
 * components into the fixture's scene, or into one made by a registered builder, and step frames.
 * Loads and destroys take effect at the end of the frame, so expectations before and after a Step
 * differ. Calls made straight from a test let exceptions through, while those thrown in an Update
 * or a listener are caught and logged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class Counter : public Component {
 public:
  // Static, so it outlasts scenes. Counter sets it on waking and has no code to clear it, yet it
  // reads as empty once the component is destroyed.
  static inline InstanceSlot<Counter> Instance;
  int updates = 0;
  int value = 0;
  void Awake() override { Instance.Set(this); }
  void Update() override { ++updates; }
  int Add(int n) { return value += n; }
};

class Keeper : public Component {};

class SceneTest : public testsupport::EngineFixture {};

TEST_F(SceneTest, ReloadKeepsPersistentObjectsAndTimeScaleAndRebuildsTheRest) {
  int builds = 0;
  engine.RegisterScene("Main", [&](Scene& s) {
    ++builds;
    s.CreateObject("Counter").AddComponent<Counter>();
    // On the reload the kept Keeper is already in the scene when the builder runs; without this
    // check there would be two.
    if (!s.Find("Keeper")) {
      GameObject& k = s.CreateObject("Keeper");
      k.AddComponent<Keeper>();
      DontDestroyOnLoad(k);
    }
  });
  engine.LoadSceneNow("Main");
  Counter* first = Counter::Instance.get();
  ASSERT_NE(first, nullptr);
  Keeper* keeper = engine.activeScene()->Find("Keeper")->GetComponent<Keeper>();
  Step(2);
  Time::SetTimeScale(0.5f);
  SceneManager::LoadScene("Main");
  EXPECT_EQ(builds, 1) << "the load waits for the end of the frame";
  Step(1);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  Counter* second = Counter::Instance.get();
  ASSERT_NE(second, nullptr);
  // The rebuild came at the end of the frame, after its updates, so the new counter has had none
  // yet.
  EXPECT_EQ(second->updates, 0);
  EXPECT_EQ(engine.activeScene()->Find("Keeper")->GetComponent<Keeper>(), keeper);
  EXPECT_EQ(engine.activeScene()->FindObjectsOfType<Keeper>().size(), 1u);
  Step(1);
  EXPECT_EQ(second->updates, 1);
}

TEST_F(SceneTest, InstanceSlotAbsorbsCallsWhenUnset) {
  // An empty slot skips the call and gives 0, whereas -> on it throws.
  EXPECT_EQ(Counter::Instance.Call(&Counter::Add, 5), 0);
  GameObject& o = scene->CreateObject("C");
  o.AddComponent<Counter>();
  EXPECT_EQ(Counter::Instance.Call(&Counter::Add, 5), 5);
  Destroy(o);
  Step(1);
  EXPECT_FALSE(Counter::Instance);
  EXPECT_EQ(Counter::Instance.Call(&Counter::Add, 5), 0);
  EXPECT_THROW(Counter::Instance->Add(1), MissingReference);
}

TEST_F(SceneTest, CompletionOfADestroyedComponentIsDropped) {
  // Asks for something in its Update and is destroyed at the end of the same frame, like a
  // request made just before "MainGame" reloads.
  class Asker : public Component {
   public:
    int* ran = nullptr;
    bool destroyAfterAsking = true;
    void Update() override {
      // The token ties the completion to this component: once that is destroyed the lambda, which
      // uses this, is dropped and not run.
      Engine::Current().mainThread().Post(lifeToken(), [this] { ++*ran; });
      if (destroyAfterAsking) Destroy(gameObject());
      // Makes it ask just once. The call is still valid after Destroy, which leaves the component
      // in place until the frame ends.
      SetEnabled(false);
    }
  };
  int droppedRuns = 0, liveRuns = 0;
  auto& dying = scene->CreateObject("Dying").AddComponent<Asker>();
  dying.ran = &droppedRuns;
  auto& live = scene->CreateObject("Live").AddComponent<Asker>();
  live.ran = &liveRuns;
  live.destroyAfterAsking = false;
  Step(1);
  EXPECT_EQ(liveRuns, 0) << "never in the frame of the request";
  Step(1);
  EXPECT_EQ(droppedRuns, 0);
  EXPECT_EQ(liveRuns, 1);
}

TEST_F(SceneTest, TemplatesMakeInactiveClones) {
  engine.RegisterTemplate("Rock", [](GameObject& root) {
    root.tag = "Hazard";
    root.AddComponent<Counter>();
  });
  // Clones start switched off unless the template itself switches the root on, as this one does.
  engine.RegisterTemplate("Lit", [](GameObject& root) { root.SetActive(true); });
  GameObject& rock = Instantiate("Rock");
  EXPECT_EQ(rock.name, "Rock(Clone)");
  EXPECT_FALSE(rock.activeSelf());
  EXPECT_EQ(Counter::Instance.get(), nullptr) << "no Awake until first activation";
  rock.SetActive(true);
  EXPECT_EQ(Counter::Instance.get(), rock.GetComponent<Counter>());
  EXPECT_TRUE(Instantiate("Lit").activeSelf());
  EXPECT_THROW(Instantiate("Nope"), MissingReference);
}

// Within one update phase a tag lookup sees every object made, switched on or off, destroyed or
// retagged since the last lookup, and the first such object in creation order wins.
TEST_F(SceneTest, TagLookupsInTheUpdatePhaseFollowEachChange) {
  GameObject& holder = scene->CreateObject("Holder");  // untagged, switching a tagged child
  scene->CreateObject("Inner", &holder.transform()).tag = "Hole";
  // Inner stays switched on itself but is inactive through its parent, so lookups pass it over.
  holder.SetActive(false);
  GameObject& early = scene->CreateObject("Early");
  early.tag = "Hole";
  early.SetActive(false);
  GameObject& late = scene->CreateObject("Late");
  late.tag = "Hole";
  class Looker : public Component {
   public:
    GameObject* early = nullptr;
    GameObject* late = nullptr;
    GameObject* holder = nullptr;
    std::vector<std::string> seen;
    void Update() override {
      auto look = [&] {
        GameObject* o = GameObject::FindWithTag("Hole");
        seen.push_back(o ? o->name : "none");
      };
      look();
      look();
      early->SetActive(true);  // an earlier object comes on: it is found first
      look();
      early->SetActive(false);
      late->SetActive(false);
      look();
      GameObject& made = scene().CreateObject("Made");
      made.tag = "Hole";
      look();
      made.tag = "Else";  // a tag written counts too
      look();
      holder->SetActive(true);  // a child comes on with its parent
      look();
      holder->SetActive(false);
      look();
      // Puts things back for the second frame: Late is found again, and nothing left over from
      // this one is.
      made.SetActive(false);
      late->SetActive(true);
    }
  };
  auto& looker = scene->CreateObject("Looker").AddComponent<Looker>();
  looker.early = &early;
  looker.late = &late;
  looker.holder = &holder;
  Step(2);
  const std::vector<std::string> once{"Late", "Late", "Early", "none",
                                      "Made", "none", "Inner", "none"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(looker.seen, twice);
}

TEST_F(SceneTest, FixedStepsPerFrame) {
  struct Case {
    double dt;
    float scale;
    int frames;
    int steps;
  };
  class StepCounter : public Component {
   public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  // Steps are scaled time over 0.02 s: 64 frames of 1/64 s make 1 s and 50 steps; 5 frames of 0.02
  // s at scale 2 make 0.2 s and 10.
  for (Case c :
       {Case{0.02, 1, 10, 10}, Case{1.0 / 64, 1, 64, 50}, Case{0.05, 1, 2, 5},
        Case{0.25, 1, 1, 5} /* capped at 0.1 s */, Case{0.02, 0, 20, 0}, Case{0.02, 2, 5, 10}}) {
    // A new engine per case, so that time left over from one case cannot add a step to the next.
    Engine e;
    e.LoadEmptyScene();
    auto& sc = e.activeScene()->CreateObject("S").AddComponent<StepCounter>();
    // Start has to be over first, since FixedUpdate goes to started components; a frame of no
    // length adds no step.
    e.Tick(0);  // Start
    Time::SetTimeScale(c.scale);
    for (int i = 0; i < c.frames; ++i) e.Tick(c.dt);
    EXPECT_EQ(sc.steps, c.steps) << c.dt << " x" << c.frames << " scale " << c.scale;
  }
}

TEST_F(SceneTest, EventsRaiseEveryListenerOnceAndGuardEach) {
  Event<int> changed;
  std::vector<int> got;
  changed.AddListener([&](int v) { got.push_back(v); });
  changed.AddListener([](int) { throw std::runtime_error("listener broke"); });
  auto id = changed.AddListener([&](int v) {
    got.push_back(v * 10);
    changed.AddListener([&](int v2) { got.push_back(-v2); });  // waits for the next raise
  });
  changed.Invoke(1);
  EXPECT_EQ(got, (std::vector<int>{1, 10}));
  EXPECT_EQ(Log::CountContaining("listener broke"), 1);
  // Left in, it would add one more listener on the second raise. The one it has already added
  // stays, which is where -2 comes from.
  changed.RemoveListener(id);
  got.clear();
  changed.Invoke(2);
  EXPECT_EQ(got, (std::vector<int>{2, -2}));
}

TEST_F(SceneTest, MissingReferencesThrowAndAreLoggedByTheGuard) {
  class UsesRef : public Component {
   public:
    Ref<Counter> counter;
    std::vector<int> muzzles{1, 2};
    int reached = 0;
    void Update() override {
      reached = At(muzzles, 1);
      // Throws, as the valid indexes are 0 and 1; the update ends here and reached keeps the 2
      // read above.
      At(muzzles, 2);
      reached = -1;
    }
  };
  auto& u = scene->CreateObject("U").AddComponent<UsesRef>();
  EXPECT_THROW(u.counter->Add(1), MissingReference);
  Step(1);
  EXPECT_EQ(u.reached, 2);
  EXPECT_EQ(Log::CountContaining("U/UsesRef.Update: index 2 out of range (size 2)"), 1);
}

TEST_F(SceneTest, TransformHierarchyAndWorldPose) {
  GameObject& p = scene->CreateObject("P");
  GameObject& c = scene->CreateObject("C", &p.transform());
  p.transform().SetPosition({1, 2, 0});
  p.transform().SetRotation(90);
  c.transform().SetLocalPosition({1, 0, 0});
  // The parent's turn of 90 degrees takes local (1, 0) to (0, 1), and its position (1, 2) makes
  // that (1, 3).
  Vector3 w = c.transform().position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  EXPECT_NEAR(c.transform().up().x, -1, 1e-5);
  // Detaching keeps the world pose, so the local values are the ones that change.
  c.transform().SetParent(nullptr);
  EXPECT_NEAR(c.transform().position().y, 3, 1e-5);
  EXPECT_NEAR(c.transform().rotation(), 90, 1e-5);
}

}  // namespace

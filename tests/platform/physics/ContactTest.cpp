#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/PolygonCollider2D.h"

using namespace platform;
using physicstest::Body;
using physicstest::Col;
using Lines = std::vector<std::string>;

namespace {

class Thrower : public Component {
 public:
  void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("bad contact"); }
};

// Acts only on contacts with objects tagged "Bullet" (and says so), but writes down every call
// it gets.
class BulletListener : public Component {
 public:
  explicit BulletListener(testsupport::Journal& j) : j_(j) {}
  static constexpr std::string_view kTags[] = {"Bullet"};
  [[nodiscard]] std::span<const std::string_view> TriggerTags() const { return kTags; }
  void OnTriggerEnter2D(Collider2D& other) override { Write(other, "+"); }
  void OnTriggerExit2D(Collider2D& other) override { Write(other, "-"); }

 protected:
  void Write(Collider2D& other, const char* what) {
    j_.Add(gameObject().name + ">" + other.gameObject().name + what);
  }

 private:
  testsupport::Journal& j_;
};

// Takes over the enter call without a list of its own, so it acts on every contact.
class AnyListener : public BulletListener {
 public:
  using BulletListener::BulletListener;
  void OnTriggerEnter2D(Collider2D& other) override { Write(other, "*"); }
};

class ContactTest : public physicstest::PhysicsFixture {};

TEST_F(ContactTest, EnterReachesEveryComponentOfBothSidesOncePerPairAndExitFollowsSeparation) {
  GameObject& a = Ball("A", {0, 0});
  a.AddComponent<Thrower>();  // a broken handler before the listener stops nothing
  Listen(a);
  Listen(a).SetEnabled(false);  // switched-off components hear contacts too
  // B is a concave outline, split into several pieces that all overlap A: still one pair.
  GameObject& b = scene->CreateObject("B");
  b.transform().SetPosition({0.8f, 0});
  b.AddComponent<Rigidbody2D>();
  b.AddComponent<PolygonCollider2D>().SetPoints(
      {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0}, {-0.5f, 0.5f}});
  ASSERT_GT(b.GetComponent<PolygonCollider2D>()->pieces().size(), 1u);
  Listen(b);
  // Two solid colliders that overlap make no trigger contact.
  Listen(Ball("SolidC", {10, 0}, 0.5f, false));
  Listen(Ball("SolidD", {10.5f, 0}, 0.5f, false));

  Physics();
  EXPECT_EQ(journal.lines, (Lines{"A>B+", "A>B+", "B>A+"}));
  EXPECT_EQ(platform::Log::CountContaining("bad contact"), 1);
  journal.Clear();
  Physics(3);
  EXPECT_TRUE(journal.lines.empty());

  b.transform().SetPosition({3, 0});
  Physics();
  EXPECT_EQ(journal.lines, (Lines{"A>B-", "A>B-", "B>A-"}));
}

TEST_F(ContactTest, ComponentsThatListTagsHearThoseContactsAndEveryOtherListenerHearsAll) {
  auto pair = [&](const std::string& a, const std::string& b, float x) {
    GameObject& first = Ball(a, {x, 0});
    GameObject& second = Ball(b, {x + 0.5f, 0});
    return std::pair<GameObject*, GameObject*>{&first, &second};
  };
  auto [l1, shot1] = pair("L1", "Shot1", 0);  // the listed tag
  l1->AddComponent<BulletListener>(journal);
  shot1->tag = "Bullet";
  auto [l2, rock2] = pair("L2", "Rock2", 10);  // another tag: nobody acts on it
  l2->AddComponent<BulletListener>(journal);
  auto [l3, rock3] = pair("L3", "Rock3", 20);  // the partner hears all: both sides hear it
  l3->AddComponent<BulletListener>(journal);
  Listen(*rock3);
  auto [a4, rock4] = pair("A4", "Rock4", 30);  // a subclass without a list hears all
  a4->AddComponent<AnyListener>(journal);
  auto [l5, shot5] = pair("L5", "Shot5", 40);  // the listener comes while they overlap
  shot5->tag = "Bullet";
  // Two solid colliders still push each other apart.
  auto [s6, s7] = pair("S6", "S7", 50);
  Col(*s6).SetTrigger(false);
  Col(*s7).SetTrigger(false);

  Physics();
  std::ranges::sort(journal.lines);
  EXPECT_EQ(journal.lines, (Lines{"A4>Rock4*", "L1>Shot1+", "L3>Rock3+", "Rock3>L3+"}));
  EXPECT_GT(s7->transform().position().x - s6->transform().position().x, 0.5f);
  journal.Clear();

  // Box2D makes the pair's contact at the end of a step and sees it touch in the next.
  l5->AddComponent<BulletListener>(journal);
  Physics(2);
  EXPECT_EQ(journal.lines, (Lines{"L5>Shot5+"}));
  journal.Clear();

  for (GameObject* o : {l1, l2, l3, a4, l5}) o->transform().Translate({0, 5, 0});
  Physics();
  std::ranges::sort(journal.lines);
  EXPECT_EQ(journal.lines,
            (Lines{"A4>Rock4-", "L1>Shot1-", "L3>Rock3-", "L5>Shot5-", "Rock3>L3-"}));
}

// Movers fly into still objects that have long been filed away: a contact is found from
// whichever side hears the other, and only then.
TEST_F(ContactTest, AMoverMeetsAStillObjectWhicheverSideHearsTheOther) {
  struct Case {
    const char* mover;
    const char* moverTag;
    bool moverListsBullets;
    const char* still;
    const char* stillTag;
    bool stillListsBullets;
    bool stillHearsAll;
  } cases[] = {
      {"Shot1", "Bullet", false, "L1", "Bullet", true, false},   // the still one hears it
      {"L2", "Untagged", true, "Shot2", "Bullet", false, false},  // the mover hears the still
      {"Rock3", "Rock", false, "L3", "Bullet", true, false},      // no one hears: no contact
      {"Coin4", "Coin", false, "P4", "Player", false, true},      // a tag no one lists
  };
  float y = 0;
  std::vector<GameObject*> movers;
  for (const Case& k : cases) {
    GameObject& still = Ball(k.still, {0, y});
    still.tag = k.stillTag;
    if (k.stillListsBullets) still.AddComponent<BulletListener>(journal);
    if (k.stillHearsAll) Listen(still);
    GameObject& mover = Ball(k.mover, {3, y}, 0.2f);
    mover.tag = k.moverTag;
    if (k.moverListsBullets) mover.AddComponent<BulletListener>(journal);
    movers.push_back(&mover);
    y += 5;
  }
  Physics(5);  // everything filed, and the still ones at rest
  ASSERT_TRUE(journal.lines.empty());
  for (GameObject* m : movers) Body(*m).SetVelocity({-10, 0});
  Physics(20);  // through the still one and out again
  std::ranges::sort(journal.lines);
  EXPECT_EQ(journal.lines, (Lines{"L1>Shot1+", "L1>Shot1-", "L2>Shot2+", "L2>Shot2-",
                                  "P4>Coin4+", "P4>Coin4-"}));
}

// Two bodies that never move make no contact: a change of type ends the contact or starts it.
TEST_F(ContactTest, ABodyTypeChangeEndsOrStartsTheContact) {
  GameObject& a = Ball("A", {0, 0});
  GameObject& b = Ball("B", {0.5f, 0});
  Listen(a);
  Body(b).SetBodyType(RigidbodyType2D::Kinematic);
  Physics(2);
  EXPECT_EQ(journal.lines, (Lines{"A>B+"}));
  journal.Clear();
  Body(a).SetBodyType(RigidbodyType2D::Kinematic);
  Physics(3);
  EXPECT_EQ(journal.lines, (Lines{"A>B-"}));
  journal.Clear();
  Body(a).SetBodyType(RigidbodyType2D::Dynamic);
  Physics(2);
  EXPECT_EQ(journal.lines, (Lines{"A>B+"}));
}

TEST_F(ContactTest, StillTriggersRestYetEveryContactAndPushStillCounts) {
  GameObject& a = Ball("A", {0, 0});
  GameObject& b = Ball("B", {3, 0});
  Listen(a);
  Listen(b);
  Physics(3);
  EXPECT_EQ(world().restingBodyCount(), 2);
  a.transform().Rotate(30);  // a circle turning about its centre stays at rest
  Physics();
  EXPECT_EQ(world().restingBodyCount(), 2);

  // Moved onto a resting partner: both were at rest.
  b.transform().SetPosition({0.5f, 0});
  Physics();
  EXPECT_EQ(journal.lines, (Lines{"A>B+", "B>A+"}));
  b.transform().SetPosition({3, 0});
  Physics(3);
  journal.Clear();

  // A mover that stops right where its last step put it, overlapping: its contact still begins
  // in the next step.
  GameObject& c = Ball("C", {0, 1.45f}, 0.2f);
  Listen(c);
  Body(c).SetVelocity({0, -10});
  Physics(4);
  ASSERT_LT(c.transform().position().y, 0.7f);
  EXPECT_TRUE(journal.lines.empty());
  Body(c).SetVelocity({0, 0});
  Physics(2);
  EXPECT_EQ(journal.lines, (Lines{"A>C+", "C>A+"}));

  // A push on a resting body moves it.
  Physics(3);
  Body(b).AddForce({50, 0});
  Physics();
  EXPECT_GT(b.transform().position().x, 3);
}

TEST_F(ContactTest, OrderFollowsColliderCreationWhateverTheStepFindsFirst) {
  // Created in one order, placed so that Box2D meets them in another.
  GameObject& z = Ball("Z", {5, 0});
  GameObject& y = Ball("Y", {0, 0});
  GameObject& x = Ball("X", {0.5f, 0});
  x.transform().SetPosition({5.5f, 0});
  Listen(x);
  Listen(y);
  Listen(z);
  y.transform().SetPosition({5, 0.5f});
  Physics();
  EXPECT_EQ(journal.lines, (Lines{"Z>Y+", "Y>Z+", "Z>X+", "X>Z+", "Y>X+", "X>Y+"}));
}

TEST_F(ContactTest, ColliderSwitchedOffInAHandlerGetsNoFurtherContactThatStepAndReentersWhenOn) {
  GameObject& x = Ball("X", {0, 0});
  GameObject& y = Ball("Y", {0.6f, 0});
  GameObject& z = Ball("Z", {-0.6f, 0});
  Collider2D& xc = Col(x);
  Listen(x).onEnter = [&](Collider2D&) { xc.SetEnabled(false); };
  Listen(y);
  Listen(z);

  Physics();
  // X meets Y first (creation order): both hear it, and then X is off, so Z hears nothing.
  EXPECT_EQ(journal.lines, (Lines{"X>Y+", "Y>X+"}));
  EXPECT_FALSE(xc.inWorld());
  EXPECT_TRUE(world().OverlapCircleAll({0, 0}, 0.05f).empty());
  journal.Clear();

  Physics();
  EXPECT_EQ(journal.lines, (Lines{"Y>X-"}));  // X is off and hears nothing
  journal.Clear();

  x.GetComponent<physicstest::ContactLog>()->onEnter = nullptr;
  xc.SetEnabled(true);
  Physics();
  EXPECT_EQ(journal.lines, (Lines{"X>Y+", "Y>X+", "X>Z+", "Z>X+"}));
}

TEST_F(ContactTest, PartnerStillHearsAContactWhoseOtherSideWentOffInItsOwnHandler) {
  // The bullet returns itself on contact; the rock must still count the hit.
  GameObject& bullet = Ball("Bullet", {0, 0}, 0.1f);
  GameObject& rock = Ball("Rock", {0.3f, 0});
  Listen(bullet).onEnter = [&](Collider2D&) { bullet.SetActive(false); };
  Listen(bullet);  // after the object went off: not called
  Listen(rock);
  Physics();
  EXPECT_EQ(journal.lines, (Lines{"Bullet>Rock+", "Rock>Bullet+"}));
}

TEST_F(ContactTest, DeactivationEndsContactsWithAnExitForThePartnerOnly) {
  GameObject& a = Ball("A", {0, 0});
  GameObject& b = Ball("B", {0.5f, 0});
  Listen(a);
  Listen(b);
  Physics();
  journal.Clear();

  a.SetActive(false);
  EXPECT_TRUE(world().OverlapCircleAll({-0.4f, 0}, 0.05f).empty());
  Physics();
  EXPECT_EQ(journal.lines, (Lines{"B>A-"}));
  journal.Clear();

  a.SetActive(true);
  Physics();
  EXPECT_EQ(journal.lines, (Lines{"A>B+", "B>A+"}));
  journal.Clear();

  // A destroyed partner is reported gone at the end of the frame, while it still exists.
  Destroy(a);
  Step(1, 0.001);  // a frame with no physics step
  EXPECT_EQ(journal.lines, (Lines{"B>A-"}));
  journal.Clear();
  Physics(2);
  EXPECT_TRUE(journal.lines.empty());
}

TEST_F(ContactTest, TimeScaleZeroRunsNoStepSoNothingMovesOrTouches) {
  GameObject& a = Ball("A", {0, 0});
  GameObject& b = Ball("B", {3, 0});
  Listen(a);
  Body(b).SetVelocity({-10, 0});
  Time::SetTimeScale(0);
  Physics(50);
  EXPECT_EQ(b.transform().position(), (Vector3{3, 0, 0}));
  EXPECT_TRUE(journal.lines.empty());

  Time::SetTimeScale(1);
  Physics(20);
  EXPECT_LT(b.transform().position().x, 1.0f);
  EXPECT_EQ(journal.lines, (Lines{"A>B+"}));
  Time::SetTimeScale(1);
}

TEST_F(ContactTest, ScaleChangesReshapeWithoutRestartingTheContact) {
  GameObject& a = Ball("A", {0, 0});
  GameObject& b = Ball("B", {1.2f, 0});
  Listen(a);
  Physics();
  EXPECT_TRUE(journal.lines.empty());

  a.transform().SetLocalScale({2, 2, 1});  // radius 1: touches B
  Physics();
  EXPECT_EQ(journal.lines, (Lines{"A>B+"}));
  a.transform().SetLocalScale({1.5f, 1.5f, 1});  // smaller, still touching
  Physics(2);
  EXPECT_EQ(journal.lines, (Lines{"A>B+"}));
  a.transform().SetLocalScale({1, 1, 1});
  Physics();
  EXPECT_EQ(journal.lines, (Lines{"A>B+", "A>B-"}));
  (void)b;
}

TEST_F(ContactTest, ColliderWithoutRigidbodyStaysWhereItsTransformPutsIt) {
  GameObject& zone = scene->CreateObject("Zone");
  zone.transform().SetPosition({2, 0});
  zone.AddComponent<BoxCollider2D>().SetSize({1, 1});  // solid, no rigidbody
  GameObject& sensor = scene->CreateObject("Sensor");
  sensor.transform().SetPosition({-2, 0});
  sensor.AddComponent<CircleCollider2D>().SetTrigger(true);
  Listen(sensor);
  GameObject& ram = Ball("Ram", {0, 0}, 0.4f, false);
  Body(ram).SetVelocity({10, 0});
  EXPECT_EQ(Col(zone).attachedRigidbody(), nullptr);

  Physics(25);
  EXPECT_EQ(zone.transform().position(), (Vector3{2, 0, 0}));
  EXPECT_LT(ram.transform().position().x, 1.6f);  // stopped by the box, which did not give way

  // A fixed collider moved by code meets what is there.
  sensor.transform().SetPosition({ram.transform().position().x - 0.6f, 0});
  Physics();
  EXPECT_EQ(journal.lines, (Lines{"Sensor>Ram+"}));
}

}  // namespace

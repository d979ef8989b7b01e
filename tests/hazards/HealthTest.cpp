/*
 * Checks how rocks and UFOs lose health, die once and pay out, by letting real physics contacts,
 * particles or direct calls reach their health components. Rocks come from the fixture's pools,
 * while UFOs are assembled by hand around a mover set to stay calm. A test typically places a
 * hazard, puts a tagged body on it, runs one or more 0.02 s steps, then reads state, score,
 * sounds, shakes and the active copies in the pools. Contacts are only noticed during a step, so
 * Physics must run between a placement and its check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HazardFixture.h"
#include "hazards/AsteroidHealth.h"
#include "hazards/AsteroidsMovement.h"
#include "hazards/AsteroidsSucker.h"
#include "hazards/UfoMovements.h"
#include "hazards/UfosHealth.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;
using namespace quorvel;
using hazardtest::HazardFixture;
namespace N = quorvel::SoundNames;

namespace {

// Physics queries take a mask with one bit per layer, so the layer's number becomes a bit
// position: layer 3 would give 8.
int HazardMask() {
  return 1 << kHazardLayer;
}

class HealthTest : public HazardFixture {
 public:
  HealthTest() { Physics(); }  // the pools fill on the first frame

  // The component is dereferenced unchecked, so the object must be a rock.
  static AsteroidHealth& Rock(GameObject& o) { return *o.GetComponent<AsteroidHealth>(); }
  // A ship's bullet fired from just below the point, straight up into it.
  GameObject& Fire(Vector2 at) {
    return Spawn(PoolObjectType::Player_Bullets, {at.x, at.y - 0.2f});
  }
  // The box is 4 by 4 around the point and reports any hazard in it, so split pieces lying nearby
  // must be returned to the pool before asking whether a dead rock still counts.
  [[nodiscard]] bool InHazardBox(Vector2 at) const {
    return Physics2D::OverlapBox(at, {4, 4}, 0, HazardMask()) != nullptr;
  }
};

TEST_F(HealthTest, BulletsWearARockDownAndTheLastDestroysItWithEverythingItOwes) {
  // The multiplier applied to points: the rock's 20 become 60 below.
  bonus->memento = 3;
  GameObject& red = Spawn(PoolObjectType::Red_Asteroid, {3, 1});
  AsteroidHealth& h = Rock(red);
  ASSERT_EQ(h.maximumHealth, 3);
  EXPECT_EQ(h.health, 3);
  for (int hit = 1; hit <= 2; ++hit) {
    SCOPED_TRACE(hit);
    // Silences what the previous hit started, so Playing reports the sound of this hit alone.
    Hush();
    // The position is read again for each shot because a spawned rock drifts between steps.
    Fire(red.transform().position().xy());
    Physics();
    EXPECT_EQ(h.health, 3 - hit);
    EXPECT_TRUE(Playing(N::kImpact));
    EXPECT_EQ(h.state, AsteroidHealth::State::Alive);
    EXPECT_EQ(Active(PoolObjectType::Player_Bullets), 0);  // the bullet went back on contact
  }
  Hush();
  // Kept from before the fatal step, as the place the pieces are measured against.
  const Vector3 at = red.transform().position();
  Fire(at.xy());
  Physics();
  EXPECT_EQ(h.state, AsteroidHealth::State::Destroyed);
  EXPECT_FALSE(Playing(N::kImpact));
  EXPECT_TRUE(Playing(N::kRedAsteroidExplosion));
  EXPECT_EQ(score->score, 20 * 3);  // points times the multiplier, once
  EXPECT_TRUE(h.vfxExplosion->isPlaying());
  EXPECT_TRUE(h.coreVfxExplosion->isPlaying());
  EXPECT_EQ(shake->activeShakes(), 1);
  // Two orange pieces where it died, each pushed off on its own.
  const auto pieces = ActiveObjects(PoolObjectType::Orange_Asteroid);
  ASSERT_EQ(pieces.size(), 2u);
  for (GameObject* piece : pieces) {
    // The pieces already have a push of their own, so their position is compared with some slack
    // instead of exactly.
    EXPECT_NEAR(piece->transform().position().x, at.x, 0.2f);
    EXPECT_NEAR(piece->transform().position().y, at.y, 0.2f);
  }
}

// Damage belongs to the start of a contact, not to its duration: ten steps of overlap cost one hit
// point and leave one. Only a contact that ended and began again takes the last.
TEST_F(HealthTest, ABulletThatStaysOnARockHitsItOnce) {
  GameObject& orange = Spawn(PoolObjectType::Orange_Asteroid, {0, 0});
  AsteroidHealth& h = Rock(orange);
  // Without its push the rock stays under the bullet for all ten steps.
  orange.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  GameObject& bullet = Toucher(Tags::kBullet, {0, 0}, 0.3f);
  Physics(10);
  EXPECT_EQ(h.health, 1);
  // Switching the bullet off and running a step lets the contact end; switching it on over the
  // rock then counts as a new touch.
  bullet.SetActive(false);
  Physics();
  bullet.transform().SetPosition(orange.transform().position());
  bullet.SetActive(true);
  Physics();
  EXPECT_EQ(h.state, AsteroidHealth::State::Destroyed);
}

// Both touches are fatal and arrive in the same step, so whichever is handled second must find the
// rock already destroyed. A second payout would show as 200 points, two stars or two shakes.
TEST_F(HealthTest, ABulletAndTheBlackHoleInOneStepDestroyOnce) {
  GameObject& yellow = Spawn(PoolObjectType::Yellow_Asteroid, {-4, 2});
  const Vector2 at = yellow.transform().position().xy();
  Toucher(Tags::kBullet, at);
  Toucher(Tags::kSingularity, at, 0.5f);
  Physics();
  EXPECT_EQ(Rock(yellow).state, AsteroidHealth::State::Destroyed);
  EXPECT_EQ(score->score, 100);
  EXPECT_EQ(Active(PoolObjectType::Yellow_Stars), 1);  // one star, one destruction
  EXPECT_EQ(shake->activeShakes(), 1);
}

TEST_F(HealthTest, TheBlackHoleDestroysWhateverTheHitPoints) {
  GameObject& ultra = Spawn(PoolObjectType::Ultra_Asteroids, {0, 0});
  Toucher(Tags::kSingularity, ultra.transform().position().xy(), 0.5f);
  Physics();
  EXPECT_EQ(Rock(ultra).state, AsteroidHealth::State::Destroyed);
  // Full health on a destroyed rock shows that the black hole skips the hit points instead of
  // using them up.
  EXPECT_EQ(Rock(ultra).health, Rock(ultra).maximumHealth);
  EXPECT_TRUE(Playing(N::kUltraAsteroidsExplosions));
  EXPECT_EQ(Active(PoolObjectType::Orange_Asteroid), 3);
}

// Any fraction adds a whole piece, so 0.1 gives 1 and 2.5 gives 3, while zero and negative values
// give none.
TEST_F(HealthTest, SplitCountIsTheCeilingOfSpawnMore) {
  struct Case {
    float spawnMore;
    int pieces;
  };
  for (Case c : {Case{0, 0}, Case{-1, 0}, Case{0.1f, 1}, Case{2, 2}, Case{2.5f, 3}}) {
    SCOPED_TRACE(c.spawnMore);
    GameObject& red = Spawn(PoolObjectType::Red_Asteroid, {0, 0});
    // Set on the live rock after the spawn, since the count is read when it is destroyed.
    Rock(red).spawnMore = c.spawnMore;
    Rock(red).DestroyedByCharge();
    EXPECT_EQ(Active(PoolObjectType::Orange_Asteroid), c.pieces);
    // Clears the pieces so the next case counts from zero. ActiveObjects hands out its own list,
    // so returning pieces does not disturb the loop.
    for (GameObject* piece : ActiveObjects(PoolObjectType::Orange_Asteroid))
      ObjectPooler::Instance->ReturnObjectOfType(*piece, PoolObjectType::Orange_Asteroid);
    // Returned by hand, because no step runs here to let the dying time pass.
    ObjectPooler::Instance->ReturnObjectOfType(red, PoolObjectType::Red_Asteroid);
  }
}

// Follows one pooled rock through death, the wait and its next life. The references h and rb stay
// in use throughout, because the pool keeps the object and only switches it off.
TEST_F(HealthTest, ADyingRockIsUntouchableWaitsOnScaledTimeThenReturnsToThePool) {
  GameObject& red = Spawn(PoolObjectType::Red_Asteroid, {5, -3});
  AsteroidHealth& h = Rock(red);
  auto& rb = *red.GetComponent<Rigidbody2D>();
  Physics();
  const Vector3 at = red.transform().position();
  ASSERT_TRUE(InHazardBox(at.xy()));
  h.DestroyedByCharge();
  h.DestroyedByCharge();  // a second request in the same life does nothing
  // A second payout would make this 40 and leave four pieces instead of two.
  EXPECT_EQ(score->score, 20);
  EXPECT_EQ(Active(PoolObjectType::Orange_Asteroid), 2);
  EXPECT_FALSE(h.sr->enabled());
  EXPECT_FALSE(h.col->enabled());
  EXPECT_FALSE(h.asteroidsMovement->enabled());
  EXPECT_EQ(rb.velocity(), Vector2(0, 0));
  EXPECT_EQ(rb.angularVelocity(), 0.0f);
  // Nothing of it counts for the wave's check any more (the pieces are elsewhere by now).
  for (GameObject* piece : ActiveObjects(PoolObjectType::Orange_Asteroid))
    ObjectPooler::Instance->ReturnObjectOfType(*piece, PoolObjectType::Orange_Asteroid);
  EXPECT_FALSE(InHazardBox(at.xy()));

  Time::SetTimeScale(0);
  // 200 steps are 4 s of unscaled time, well past the 1.2 s wait, yet a time scale of zero must
  // keep the rock's clock at zero.
  Physics(200);
  EXPECT_TRUE(red.activeSelf());
  EXPECT_EQ(h.elapsedTime, 0.0f);
  Time::SetTimeScale(1);
  Physics(55);  // 1.1 s of the 1.2 s
  EXPECT_TRUE(red.activeSelf());
  EXPECT_EQ(red.transform().position(), at);  // it stays where it died
  // Ten more steps bring the total to 1.3 s, past the end of the wait.
  Physics(10);
  EXPECT_FALSE(red.activeSelf());
  // The pool's free list: the rock has to be in it, not merely switched off, to be handed out
  // again.
  const auto& free = Pool(PoolObjectType::Red_Asteroid).pool;
  EXPECT_NE(std::find(free.begin(), free.end(), &red), free.end());

  // Its next life starts whole.
  GameObject& again = Spawn(PoolObjectType::Red_Asteroid, {0, 0});
  // The checks below read h and rb, which describe the new life only if the pool gave back the
  // same object.
  ASSERT_EQ(&again, &red);
  EXPECT_EQ(h.state, AsteroidHealth::State::Alive);
  EXPECT_EQ(h.health, 3);
  EXPECT_EQ(h.elapsedTime, 0.0f);
  EXPECT_TRUE(h.sr->enabled());
  EXPECT_TRUE(h.col->enabled());
  EXPECT_TRUE(h.asteroidsMovement->enabled());
  // Unlike the renderer, collider and mover, this component is expected to be off at the start of
  // a life.
  EXPECT_FALSE(h.sucker->enabled());
  Physics();
  EXPECT_GT(rb.velocity().magnitude(), 0.0f);  // pushed off again
}

TEST_F(HealthTest, ExplosionParticlesDestroyOnlyTheRocksMadeToFeelThem) {
  // Particles find what they touch through this callback. Here it answers from the physics world,
  // turning the colliders inside a particle's circle into their objects.
  ParticleSystem::SetCollisionQuery(
      [](Vector2 centre, float radius, int mask, std::vector<GameObject*>& hits) {
        for (Collider2D* c : Physics2D::OverlapCircleAll(centre, radius, mask))
          hits.push_back(&c->gameObject());
      });
  GameObject& red = Spawn(PoolObjectType::Red_Asteroid, {-6, 0});       // feels them
  GameObject& green = Spawn(PoolObjectType::Green_Asteroids, {6, 0});   // does not
  GameObject& orange = Spawn(PoolObjectType::Orange_Asteroid, {0, 5});  // feels them, but
  // Stopped so that each rock stays inside its own blast.
  for (GameObject* rock : {&red, &green, &orange})
    rock->GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
  auto blast = [&](GameObject& rock, const char* tag) {
    GameObject& o = scene->CreateObject("Blast");
    o.tag = tag;
    o.transform().SetPosition(rock.transform().position());
    auto& ps = o.AddComponent<ParticleSystem>();
    // No particles of its own accord; the 20 from Emit are the whole blast.
    ps.playOnAwake = false;
    // Slow enough to stay on the rock: three steps at 0.5 units a second move a particle 0.03
    // units.
    ps.startSpeed = 0.5f;
    ps.startSize = 0.3f;
    ps.simulationSpace = ParticleSystem::SimulationSpace::World;
    ps.collision.enabled = true;
    ps.collision.collidesWith = HazardMask();
    ps.Emit(20);
  };
  blast(red, Tags::kExplosion.data());
  blast(green, Tags::kExplosion.data());
  blast(orange, "Untagged");  // the particles of anything else leave it alone
  Physics(3);
  // The query is shared by all particle systems, so it is taken out again before later tests run.
  ParticleSystem::SetCollisionQuery({});
  EXPECT_EQ(Rock(red).state, AsteroidHealth::State::Destroyed);
  EXPECT_EQ(Rock(green).state, AsteroidHealth::State::Alive);
  EXPECT_EQ(Rock(orange).state, AsteroidHealth::State::Alive);
}

// A zero or negative radius must find nothing even at the rock's very centre. The last query, with
// radius 0.1 at the same point, shows that the rock was there to be found.
TEST_F(HealthTest, ACircleOfNoRadiusFindsNoHazard) {
  GameObject& red = Spawn(PoolObjectType::Red_Asteroid, {2, 2});
  const Vector2 at = red.transform().position().xy();
  EXPECT_TRUE(Physics2D::OverlapCircleAll(at, 0, HazardMask()).empty());
  EXPECT_TRUE(Physics2D::OverlapCircleAll(at, -1, HazardMask()).empty());
  EXPECT_EQ(Physics2D::OverlapCircle(at, 0, HazardMask()), nullptr);
  const auto found = Physics2D::OverlapCircleAll(at, 0.1f, HazardMask());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found.front()->gameObject(), &red);
}

// UFOs on a burst mover that stays calm: only their health acts in these tests.
class UfoHealthTest : public HealthTest {
 public:
  // Assembles a UFO without the pool, with the parts its health component refers to. Three hit
  // points are the default, and the kind is the main thing that varies between tests.
  UfosHealth& Ufo(PoolObjectType type, Vector2 at, int hitPoints = 3) {
    GameObject& o = scene->CreateObject("Ufo");
    // Kept off while parts are added, so that the components wake at the final SetActive with
    // their fields set.
    o.SetActive(false);
    o.tag = std::string(Tags::kHazard);
    o.layer = kHazardLayer;
    o.transform().SetPosition(at);
    auto& rb = o.AddComponent<Rigidbody2D>();
    auto& col = o.AddComponent<CircleCollider2D>();
    col.SetTrigger(true);
    auto& sr = o.AddComponent<SpriteRenderer>();
    auto& hum = o.AddComponent<AudioSource>();
    // Static, so the samples are made once and shared by the UFOs of all tests.
    static auto clip =
        std::make_shared<AudioClip>("hum", 1, 48000, std::vector<float>(48000, 0.5f));
    hum.SetClip(clip);
    hum.SetLoop(true);
    auto& mover = o.AddComponent<UfoMovements>();
    mover.movement = UfoMovements::Movement::Fixed;
    mover.rb = &rb;
    mover.burgerCooldown = 1000;
    auto& h = o.AddComponent<UfosHealth>();
    h.maximumHealth = hitPoints;
    h.type = type;
    h.sr = &sr;
    h.col = &col;
    h.rb = &rb;
    h.vfxExplosion = &o.AddComponent<ParticleSystem>();
    h.vfxExplosion->playOnAwake = false;
    h.backToPoolIn = 1;
    h.scorePerDestroyed = 200;
    h.ufoMovement = &mover;
    h.audioSource = &hum;
    h.destroyedSound = std::string(N::kUfoExplosion);
    // Set for every kind, so whether a drop appears depends on the type and not on this field.
    h.spawnThisAfterDestroyed = PoolObjectType::Yellow_Stars;
    h.magnitud = 1;
    h.roughness = 5;
    o.SetActive(true);
    return h;
  }
  // Puts a new bullet on the UFO for one step and switches it off, so each call is one separate
  // contact and no bullet is left behind to touch it again.
  void HitOnce(UfosHealth& h) {
    GameObject& bullet = Toucher(Tags::kBullet, h.transform().position().xy());
    Physics();
    bullet.SetActive(false);
  }
};

TEST_F(UfoHealthTest, HitsAreSilentUntilTheLastWhichScoresSoundsAndShakes) {
  // Doubles the UFO's 200 points to the 400 expected at the end.
  bonus->memento = 2;
  UfosHealth& h = Ufo(PoolObjectType::Ufo, {1, 1});
  HitOnce(h);
  HitOnce(h);
  EXPECT_EQ(h.health, 1);
  EXPECT_FALSE(Playing(N::kImpact));
  EXPECT_FALSE(Playing(N::kUfoExplosion));
  EXPECT_EQ(shake->activeShakes(), 0);
  HitOnce(h);
  EXPECT_EQ(h.state, UfosHealth::State::Destroyed);
  EXPECT_TRUE(Playing(N::kUfoExplosion));
  EXPECT_EQ(score->score, 400);
  EXPECT_EQ(shake->activeShakes(), 1);
  EXPECT_FALSE(h.ufoMovement->enabled());
  EXPECT_FALSE(h.col->enabled());
  EXPECT_FALSE(h.sr->enabled());
  EXPECT_EQ(Active(PoolObjectType::Yellow_Stars), 0);
}

// Health is zero from the start, yet the UFO lives until something hits it; the first bullet then
// finds nothing left to take.
TEST_F(UfoHealthTest, NoHitPointsMeansTheFirstBulletDestroys) {
  UfosHealth& h = Ufo(PoolObjectType::Burger, {0, 0}, 0);
  HitOnce(h);
  EXPECT_EQ(h.state, UfosHealth::State::Destroyed);
}

TEST_F(UfoHealthTest, TheHyperspaceColliderDestroysAtOnce) {
  UfosHealth& h = Ufo(PoolObjectType::Portaler, {0, 0});
  Toucher(Tags::kGod, {0, 0}, 0.5f);
  Toucher(Tags::kSingularity, {0, 0}, 0.5f);  // the black hole means nothing to a UFO
  Physics();
  EXPECT_EQ(h.state, UfosHealth::State::Destroyed);
  // The hit points are untouched, so this death does not pass through the bullet count.
  EXPECT_EQ(h.health, 3);
}

// All kinds have the same drop configured, and each is destroyed twice in a row: the kind decides
// whether a star appears, and the second call must not add another.
TEST_F(UfoHealthTest, OnlyJumpersAndBonussersLeaveADrop) {
  struct Case {
    PoolObjectType type;
    int drops;
  };
  for (Case c : {Case{PoolObjectType::Brutaler, 1}, Case{PoolObjectType::Bonusser, 1},
                 Case{PoolObjectType::Ufo, 0}, Case{PoolObjectType::Seeker, 0},
                 Case{PoolObjectType::Portaler, 0}, Case{PoolObjectType::Burger, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    UfosHealth& h = Ufo(c.type, {-3, 3});
    h.DestroyedByCharge();
    h.DestroyedByCharge();
    EXPECT_EQ(Active(PoolObjectType::Yellow_Stars), c.drops);
    // Stars go back so that the next kind's count starts at zero.
    for (GameObject* star : ActiveObjects(PoolObjectType::Yellow_Stars))
      ObjectPooler::Instance->ReturnObjectOfType(*star, PoolObjectType::Yellow_Stars);
  }
}

TEST_F(UfoHealthTest, TheSeekerHumsFromEachActivationUntilItsDeath) {
  UfosHealth& seeker = Ufo(PoolObjectType::Seeker, {0, 0});
  UfosHealth& other = Ufo(PoolObjectType::Ufo, {4, 0});
  EXPECT_TRUE(seeker.audioSource->isPlaying());
  EXPECT_FLOAT_EQ(seeker.audioSource->volume(), 0.7f);  // the "Vfx" setting
  EXPECT_FALSE(other.audioSource->isPlaying());
  seeker.DestroyedByCharge();
  EXPECT_FALSE(seeker.audioSource->isPlaying());
  // 60 steps are 1.2 s, beyond the 1 s set in backToPoolIn.
  Physics(60);  // back to the pool after its second
  EXPECT_FALSE(seeker.gameObject().activeSelf());
  // Changed while the seeker is off: the next activation has to read the setting afresh instead of
  // keeping 0.7.
  Preferences::SetFloat(PreferenceKeys::kVfx, 0.25f);
  seeker.gameObject().SetActive(true);
  EXPECT_EQ(seeker.state, UfosHealth::State::Alive);
  EXPECT_TRUE(seeker.ufoMovement->enabled());
  EXPECT_TRUE(seeker.audioSource->isPlaying());
  EXPECT_FLOAT_EQ(seeker.audioSource->volume(), 0.25f);
}

}  // namespace

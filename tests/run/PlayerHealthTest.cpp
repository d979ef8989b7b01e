/*
 * Drives the ship's death and its life counter inside the small "MainGame" of RunFixture. Scene
 * values are changed first, then Load() builds the scene from them, and after that deaths and new
 * lives are triggered by direct calls and time moves only through Step and StepSeconds.
 * HazardContactTest reaches the same death through physics contact instead of a call, and
 * NewLifeTest runs the counting rules from a table. An error logged in any of these tests fails it
 * in the fixture's TearDown, even when its own checks pass.
 */
#include <gtest/gtest.h>

#include "run/RunFixture.h"
#include "support/CaseName.h"

using quorvel::AchievementIds;
using quorvel::PlayerHealth;
using State = quorvel::PlayerHealth::PlayerState;

namespace {

class PlayerHealthTest : public runtest::RunFixture {
 public:
  // Moves the ship's root off centre and turned, so the respawn's reset shows.
  void DisplaceShip() {
    run.health->playerHolder->transform().SetPositionAndRotation({3, -2, 0}, 75);
  }
  // True only when every ship renderer is on, so a false result says that at least one is off, not
  // that all are.
  [[nodiscard]] bool SpritesOn() const {
    for (auto* s : run.shipSprites)
      if (!s->enabled()) return false;
    return true;
  }
  // Whether the gun, thrust, turning and jump are switched on.
  [[nodiscard]] bool ControlsOn() const {
    return run.shoot->enabled() && run.speed->enabled() && run.rotation->enabled() &&
           run.hyperspace->enabled();
  }
  // Not the negation of ControlsOn(): with the gun on and thrust off, for example, both return
  // false. Checking for ControlsOff() therefore catches a control that the death forgot to switch
  // off.
  [[nodiscard]] bool ControlsOff() const {
    return !run.shoot->enabled() && !run.speed->enabled() && !run.rotation->enabled() &&
           !run.hyperspace->enabled();
  }
  [[nodiscard]] bool Flickering() const {
    return run.shipMaterial->IsKeywordEnabled(platform::Material::kFlickerOn);
  }
};

TEST_F(PlayerHealthTest, StartsWithSceneLivesOnTheIcons) {
  Load();
  EXPECT_EQ(run.health->maxLives, 3);
  EXPECT_EQ(ActiveIcons(), 3);
  // Lives light the icons from index 0 upwards, so with 3 lives index 2 is the last one on and
  // index 3 the first one off.
  EXPECT_TRUE(run.icons[2]->activeSelf());
  EXPECT_FALSE(run.icons[3]->activeSelf());
  EXPECT_FALSE(run.health->GetState());
}

// The death runs on scaled time: hidden for 4 s, flickering and immune for 4 s more.
TEST_F(PlayerHealthTest, DeathTimelineAtFourAndEightSeconds) {
  // Starts above 1 so that the death's reset of the multiplier to 1 can be seen.
  values.memento = 4;
  Load();
  DisplaceShip();
  // Sound, velocity and flame are all set going before the hit, because a stop can only be
  // observed on something that runs.
  Sound(quorvel::SoundNames::kTrust).Play();
  run.shipBody->SetVelocity({2, 1});
  run.flame->SetFloat(platform::Material::kAlpha, 1);
  run.health->TriggerRespawn();
  // No frame is stepped between TriggerRespawn() and these checks, so all of these effects have to
  // happen inside the call itself and not on a later update.
  EXPECT_TRUE(ControlsOff());
  EXPECT_EQ(run.shipBody->velocity().x, 0.0f);
  EXPECT_EQ(run.flame->GetFloat(platform::Material::kAlpha), 0.0f);
  EXPECT_TRUE(Sound(quorvel::SoundNames::kPlayerDeath).isPlaying());
  EXPECT_FALSE(Sound(quorvel::SoundNames::kTrust).isPlaying());
  EXPECT_TRUE(run.health->GetState());
  EXPECT_EQ(run.health->state, State::Death);
  EXPECT_FALSE(SpritesOn());
  EXPECT_FALSE(Flickering());
  EXPECT_TRUE(run.explosion->isPlaying());
  EXPECT_EQ(run.bonus->GetMemento(), 1);
  EXPECT_TRUE(run.health->untouchable);
  EXPECT_EQ(run.health->maxLives, 2);
  EXPECT_EQ(ActiveIcons(), 2);

  // Stops one frame before the 4 s mark. The holder is still at the displaced x of 3, which shows
  // that the move back to the centre belongs to the reappearance and not to the hit.
  StepSeconds(4.0 - kFrame);
  EXPECT_EQ(run.health->playerHolder->transform().position().x, 3.0f) << "still hidden";
  EXPECT_FALSE(SpritesOn());
  EXPECT_TRUE(ControlsOff());
  Step();  // 4 s
  EXPECT_TRUE(SpritesOn());
  EXPECT_TRUE(Flickering());
  EXPECT_TRUE(ControlsOn()) << "flies and fires again while flickering";
  auto& holder = run.health->playerHolder->transform();
  EXPECT_EQ(run.shipBody->velocity().x, 0.0f) << "still from the death's stop";
  EXPECT_EQ(run.shipBody->velocity().y, 0.0f);
  EXPECT_EQ(holder.position().x, 0.0f);
  EXPECT_EQ(holder.position().y, 0.0f);
  EXPECT_EQ(holder.rotation(), 0.0f);
  EXPECT_TRUE(run.health->GetState()) << "dead flag covers the flicker too";

  StepSeconds(4.0 - kFrame);
  EXPECT_EQ(run.health->state, State::Death);
  EXPECT_TRUE(Flickering());
  Step();  // 8 s
  EXPECT_FALSE(Flickering());
  EXPECT_EQ(run.health->state, State::Live);
  EXPECT_FALSE(run.health->GetState());
  EXPECT_TRUE(run.health->untouchable) << "never cleared while the scene lives";
}

TEST_F(PlayerHealthTest, DeathStandsStillWhilePaused) {
  Load();
  DisplaceShip();
  run.health->TriggerRespawn();
  // Ten unscaled seconds would outlast the whole 8 s death, yet with a scale of 0 not even the
  // return at 4 s is reached. The full 8 s are then stepped after the scale is back at 1.
  platform::Time::SetTimeScale(0);
  StepSeconds(10);
  EXPECT_EQ(run.health->playerHolder->transform().position().x, 3.0f);
  platform::Time::SetTimeScale(1);
  StepSeconds(8);
  EXPECT_FALSE(run.health->GetState());
}

TEST_F(PlayerHealthTest, SecondHitDuringDeathCostsNothing) {
  Load();
  run.health->TriggerRespawn();
  // A repeat in the same frame, then one at 6 s, inside the flicker that lasts from 4 to 8 s.
  // Neither may take a second life from the 3 at the start.
  run.health->TriggerRespawn();
  StepSeconds(6);
  run.health->TriggerRespawn();  // while flickering
  EXPECT_EQ(run.health->maxLives, 2);
  // 6 + 2 s is 8 s from the first hit, so the ignored hits must not restart the timeline either.
  StepSeconds(2);
  EXPECT_FALSE(run.health->GetState());
}

TEST_F(PlayerHealthTest, LastLifeSwitchesTheBoardOnAndStaysDead) {
  values.live = 1;
  Load();
  DisplaceShip();
  run.health->TriggerRespawn();
  EXPECT_EQ(run.health->maxLives, 0);
  EXPECT_EQ(ActiveIcons(), 0);
  EXPECT_TRUE(run.board->activeSelf());
  EXPECT_TRUE(run.explosion->isPlaying());
  EXPECT_FALSE(SpritesOn());
  run.health->NewLife();  // a life granted after the end is counted and shown
  EXPECT_EQ(run.health->maxLives, 1);
  EXPECT_EQ(ActiveIcons(), 1);
  // Longer than the 8 s of a normal death, so a respawn that was wrongly started would have
  // finished by now. The life granted above changes the count but does not revive the ship.
  StepSeconds(12);
  EXPECT_TRUE(run.health->GetState());
  EXPECT_EQ(run.health->state, State::Death);
  EXPECT_EQ(run.health->playerHolder->transform().position().x, 3.0f) << "never comes back";
  EXPECT_FALSE(SpritesOn());
  EXPECT_TRUE(ControlsOff());
}

// Five lives before the first death report the achievement once; after a death, never.
TEST_F(PlayerHealthTest, UntouchableOnlyBeforeTheFirstDeath) {
  Load();
  run.health->NewLife();
  run.health->NewLife();  // 5
  run.health->NewLife();  // capped: no report
  EXPECT_EQ(Reports(AchievementIds::achievement_untouchable), 1);
  run.health->TriggerRespawn();
  // Lets the death finish first, so that the last NewLife() acts on a living ship and only the
  // earlier hit can hold the report back.
  StepSeconds(8);
  run.health->NewLife();  // back to 5, but the ship was hit
  EXPECT_EQ(run.health->maxLives, 5);
  EXPECT_EQ(Reports(AchievementIds::achievement_untouchable), 1);
}

TEST_F(PlayerHealthTest, DeathAndLivesRunOnWithoutBonusOrTrophies) {
  values.withTrophies = false;
  Load();
  // Removed after Load() and not left out of the build, because BuildMiniRun reads the bonus
  // manager's particle system while it wires the scene.
  run.bonus->gameObject().SetActive(false);
  platform::Destroy(run.bonus->gameObject());
  Step();
  // Going from 3 to 5 lives is the point where the achievement is otherwise reported, so this path
  // has to cope with no trophy manager present.
  run.health->NewLife();
  run.health->NewLife();
  EXPECT_EQ(run.health->maxLives, 5);
  run.health->TriggerRespawn();
  EXPECT_EQ(run.health->maxLives, 4);
  StepSeconds(8);
  EXPECT_FALSE(run.health->GetState());
  EXPECT_EQ(platform::Log::CountLevel(platform::LogLevel::Error), 0);
}

class HazardContactTest : public PlayerHealthTest {
 public:
  // Puts every hazard onto the ship (or back far off) and runs one physics step.
  void Hazards(bool onShip) {
    for (size_t i = 0; i < run.hazards.size(); ++i) {
      // The far places are those BuildMiniRun gave the two hazards, (-20, 20) and (20, 20), so
      // Hazards(false) restores the starting layout.
      float x = onShip ? 0.0f : (i == 0 ? -20.0f : 20.0f);
      run.hazards[i]->transform().SetPosition({x, onShip ? 0.0f : 20.0f, 0});
    }
    Step(2);  // frames of 1/64 s: at least one 0.02 s step
  }
};

TEST_F(HazardContactTest, TwoHazardsInOneStepCostOneLife) {
  Load();
  Hazards(true);
  EXPECT_EQ(run.health->maxLives, 2);
  EXPECT_TRUE(run.health->GetState());
  EXPECT_FALSE(run.hitCollider->inWorld()) << "no colliders while dead";
  Hazards(false);
  // About 5 s after the hit the ship is back but flickering, the part of the death in which
  // contact must cost nothing.
  StepSeconds(5);
  Hazards(true);  // flickering: cannot be hit
  EXPECT_EQ(run.health->maxLives, 2);
  // The hazards leave before the flicker ends. If they stayed, the ship would become hittable
  // while still touching them and could lose another life before the checks below.
  Hazards(false);
  StepSeconds(3);
  EXPECT_FALSE(run.health->GetState());
  EXPECT_TRUE(run.hitCollider->inWorld());
  Hazards(true);
  EXPECT_EQ(run.health->maxLives, 1);
}

TEST_F(HazardContactTest, ShieldLetsHazardsPass) {
  Load();
  run.shield->SetActive(true);
  Hazards(true);
  EXPECT_EQ(run.health->maxLives, 3);
  EXPECT_FALSE(run.health->GetState());
}

TEST_F(HazardContactTest, OnlyHazardsKill) {
  Load();
  // The hazards still overlap the ship as in the other tests. Only the tag differs, so the tag
  // alone must decide whether a contact kills.
  for (auto* h : run.hazards) h->tag = "Untagged";
  Hazards(true);
  EXPECT_EQ(run.health->maxLives, 3);
}

// One row of the table below. The rows fill these fields by position, so a changed field order
// would silently give the numbers other meanings.
struct LifeCase {
  const char* name;
  int live;
  int icons;
  int deathsFirst;
  int newLives;
  int expectLives;
  int expectIcons;
  int expectUntouchableReports;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of LifeCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const LifeCase& c, std::ostream* os) {
  *os << c.name << " (" << c.live << " lives, " << c.icons << " icons, " << c.deathsFirst
      << " deaths, then " << c.newLives << " new lives: expect " << c.expectLives << " lives, "
      << c.expectIcons << " icons, " << c.expectUntouchableReports << " untouchable reports)";
}

class NewLifeTest : public PlayerHealthTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(NewLifeTest, CountsUpToTheCap) {
  const LifeCase& c = GetParam();
  // Set before Load(), since the scene is built from these values during the load.
  values.live = c.live;
  values.lifeIcons = c.icons;
  Load();
  for (int i = 0; i < c.deathsFirst; ++i) {
    run.health->TriggerRespawn();
    // Waits out the whole death. With a shorter wait, a further TriggerRespawn() in this loop
    // would be ignored and the row would lose fewer lives than it states.
    StepSeconds(8);
  }
  for (int i = 0; i < c.newLives; ++i) run.health->NewLife();
  EXPECT_EQ(run.health->maxLives, c.expectLives);
  EXPECT_EQ(ActiveIcons(), c.expectIcons);
  EXPECT_EQ(Reports(AchievementIds::achievement_untouchable), c.expectUntouchableReports);
}

// "CappedAtFive" goes 3, 4, 5 and ignores two more calls, with one report on reaching 5.
// "StartAtFiveGainsNone" reports nothing, because no life was gained. "AfterDeath" goes 3 - 1 + 3
// = 5 without a report. "MoreLivesThanIcons" counts to 5 while only the 2 icons that exist light
// up. "AboveCapFromScene" keeps its 7 lives: the cap stops additions but does not cut a higher
// starting count.
INSTANTIATE_TEST_SUITE_P(Table, NewLifeTest,
                         ::testing::Values(LifeCase{"OneMore", 3, 5, 0, 1, 4, 4, 0},
                                           LifeCase{"CappedAtFive", 3, 5, 0, 4, 5, 5, 1},
                                           LifeCase{"StartAtFiveGainsNone", 5, 5, 0, 1, 5, 5, 0},
                                           LifeCase{"AfterDeath", 3, 5, 1, 3, 5, 5, 0},
                                           LifeCase{"MoreLivesThanIcons", 3, 2, 0, 2, 5, 2, 1},
                                           LifeCase{"AboveCapFromScene", 7, 5, 0, 1, 7, 5, 0}),
                         testsupport::CaseName{});

}  // namespace

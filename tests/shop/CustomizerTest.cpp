/*
 * Tests the pulsing glow value and the colour sets of the shop. The pulse is checked as a plain
 * function of time and then on materials. For the sets, a scene is built in which each set has its
 * own recognisable materials and colours; the stored radiance number picks one, which is applied
 * half a second after the first frame, later than the collection of the magnet and singularity
 * lists at 0.3 s. The tests step to either side of these moments.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PreferenceKeys.h"
#include "shop/Customizer.h"
#include "shop/PingPongClass.h"
#include "shop/SaveSettingsManager.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

TEST(PingPongTest, SwingsUpAndBackOverTwoPeriods) {
  // At time 1 the value is halfway up: 0.8 + 0.7 * 0.5 = 1.15. Time 3 is halfway down again, time
  // 5 repeats time 1 after a full cycle of 4, and a negative time continues the same wave
  // backwards.
  struct Case {
    float time;
    float expected;
  };
  // Defaults: 0.8 to 1.5 over 2 s and back over the next 2.
  for (const Case c : {Case{0, 0.8f}, Case{1, 1.15f}, Case{2, 1.5f}, Case{3, 1.15f}, Case{4, 0.8f},
                       Case{5, 1.15f}, Case{-1, 1.15f}}) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(PingPongClass::PingPongBetween(0.8f, 1.5f, c.time, 2), c.expected, 1e-5);
  }
}

class PulseTest : public testsupport::EngineFixture {};

TEST_F(PulseTest, OnlyGhostLitMaterialsPulseAndTheyGoOnWhilePaused) {
  // Only the property name is set; the range and the period keep their defaults, which the
  // expectation below repeats as 0.8, 1.5 and 2.
  PingPongClass pulse{.matString = "_Glow"};
  auto lit = Material::Create("Lit");
  lit->EnableKeyword(Material::kGhostOn);
  auto dark = Material::Create("Dark");
  // Seven lies outside the range of the pulse, so a write to this material would show. It lacks
  // the keyword that the other one has.
  dark->SetFloat("_Glow", 7);
  Time::SetTimeScale(0);
  Step(64);  // one second of real time
  // Read after the last frame; no frame runs before the two calls, so they work with the same time
  // as the expectation.
  const float t = Time::realtimeSinceStartup();
  pulse.PingPongMaterial(*lit);
  pulse.PingPongMaterial(*dark);
  EXPECT_NEAR(lit->GetFloat("_Glow"), PingPongClass::PingPongBetween(0.8f, 1.5f, t, 2), 1e-5);
  // Rules out a pulse stuck at its lower end, which a paused clock would give.
  EXPECT_GT(lit->GetFloat("_Glow"), 0.8f);
  EXPECT_EQ(dark->GetFloat("_Glow"), 7);
  Time::SetTimeScale(1);
}

// A ship sprite, a magnet ring and two singularities with a particle system on their root and
// one below it, each set with its own materials and gradients, and the stored set applied at
// half a second.
class CustomizerTest : public testsupport::EngineFixture {
 public:
  CustomizerTest() {
    Preferences::Open(dir.path());
    scene->BeginBuild();
    GameObject& o = scene->CreateObject("Customizer");
    c = &o.AddComponent<Customizer>();
    // The order matters: the position in this list is the radiance number that the preference
    // stores, so 3 is purple.
    ColorSet* sets[] = {&c->blue, &c->yellow, &c->green, &c->purple, &c->red, &c->white};
    for (int i = 0; i < 6; ++i) {
      ColorSet& s = *sets[i];
      // Eighths are exact in a float, so colours can be compared for equality. Each set has its
      // own value, 0.5 for purple, and each kind of colour fills its own channels, so a mix-up of
      // sets or of fields changes the result.
      const float f = static_cast<float>(i + 1) / 8;
      s.spriteColor = Color(f, 0, 0, 1);
      s.coreVfx = Color(0, f, 0, 1);
      s.materialShip = Material::Create("Ship");
      s.magnetMaterial = Material::Create("Magnet");
      s.shieldMat = Material::Create("Shield");
      s.gradient = Gradient::Between(Color(f, f, 0, 1), Color::clear());
      s.gradientFather = Gradient::Between(Color(0, f, f, 1), Color::clear());
      s.shieldGrad = Gradient::Between(Color(f, 0, f, 1), Color::clear());
    }
    hull = &scene->CreateObject("Hull").AddComponent<SpriteRenderer>();
    c->playerSprites = {hull};
    c->coreMaterial = Material::Create("Core");
    c->tieParticleMat = Material::Create("Tie");
    for (auto* holder : {&c->bulletsHolder, &c->magnetHolder, &c->singuralityHolder,
                         &c->singuralityIgnitionHolder})
      *holder = &scene->CreateObject("Holder").transform();
    GameObject& ring = scene->CreateObject("Magnet", c->magnetHolder.get());
    // The sprite sits one level below the ring, so the collection has to search deeper than the
    // holder's direct children.
    ringSprite = &scene->CreateObject("Sprite", &ring.transform()).AddComponent<SpriteRenderer>();
    for (int i = 0; i < 2; ++i) {
      GameObject& hole = scene->CreateObject("Singularity", c->singuralityHolder.get());
      // The two lists run in parallel: the same index means the root and the child of one
      // singularity.
      roots.push_back(&hole.AddComponent<ParticleSystem>());
      below.push_back(
          &scene->CreateObject("Swirl", &hole.transform()).AddComponent<ParticleSystem>());
      hole.SetActive(false);  // pooled copies wait inactive
    }
    c->scoreColor = &scene->CreateObject("Score").AddComponent<Text>();
    c->scoreColorAquired = &scene->CreateObject("Gain").AddComponent<Text>();
    c->bonusColor = &scene->CreateObject("Bonus").AddComponent<Text>();
    c->bonusShootImg = &scene->CreateObject("Double").AddComponent<Image>();
    c->shieldSprite = &scene->CreateObject("Shield").AddComponent<SpriteRenderer>();
    o.AddComponent<SaveSettingsManager>().customizer = c;
    scene->EndBuild();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    Preferences::Close();
  }
  // Reads the gradient at its opaque end, the one that differs from set to set; the other end is
  // clear in all of them.
  static Color Start(const ParticleSystem* p) { return p->colorOverLifetime.Evaluate(0); }

  storage_test::TempDir dir;
  Customizer* c = nullptr;
  SpriteRenderer* hull = nullptr;
  SpriteRenderer* ringSprite = nullptr;
  std::vector<ParticleSystem*> roots, below;
};

TEST_F(CustomizerTest, TheStoredSetIsAppliedAtHalfASecondEverywhere) {
  Preferences::SetInt(PreferenceKeys::kRadiance, 3);
  Step();
  // The steps are 28/64 and 4/64 of a second, which add up to exactly 0.5 after the first frame,
  // so the check in between is four frames early.
  StepSeconds(0.4375);
  EXPECT_NE(hull->sharedMaterial, c->purple.materialShip) << "not yet";
  StepSeconds(0.0625);
  EXPECT_EQ(hull->sharedMaterial, c->purple.materialShip);
  EXPECT_EQ(c->coreMaterial->GetColor(Material::kHitEffectColor), c->purple.coreVfx);
  EXPECT_EQ(c->tieParticleMat->GetColor(Material::kColor), c->purple.spriteColor);
  EXPECT_EQ(c->scoreColor->color, c->purple.spriteColor);
  EXPECT_EQ(ringSprite->sharedMaterial, c->purple.magnetMaterial) << "collected at 0.3 s";
  EXPECT_EQ(c->shieldSprite->sharedMaterial, c->purple.shieldMat);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Start(roots[i]), c->purple.gradientFather.Evaluate(0)) << "the root: father";
    EXPECT_EQ(Start(below[i]), c->purple.gradient.Evaluate(0)) << "below it: the gradient";
  }
}

TEST_F(CustomizerTest, ARadianceOutsideTheSetsAppliesNothing) {
  // The sets are numbered 0 to 5, so 6 is the first number past the end; -1 below tries the other
  // side.
  Preferences::SetInt(PreferenceKeys::kRadiance, 6);
  const Color sceneLook = Start(roots[0]);
  Step();
  StepSeconds(0.625);  // past the load at 0.5 s
  auto* loader = c->gameObject().GetComponent<SaveSettingsManager>();
  Preferences::SetInt(PreferenceKeys::kRadiance, -1);
  // Called directly because the timed load has already run; by now the lists are filled, so a
  // wrongly chosen set would have objects to change.
  loader->LoadRadiance();
  EXPECT_EQ(hull->sharedMaterial, nullptr);
  EXPECT_EQ(c->scoreColor->color, Color::white());
  EXPECT_EQ(Start(roots[0]), sceneLook);
}

TEST_F(CustomizerTest, ApplyingASetTwiceEndsAsOnce) {
  Step();
  // Past the collection at 0.3 s but before the timed load at 0.5 s, so the stored set cannot
  // overwrite the green one.
  StepSeconds(0.375);  // the lists are filled
  c->ApplyGreenSpriteColor();
  c->ApplyGreenSpriteColor();
  EXPECT_EQ(hull->sharedMaterial, c->green.materialShip);
  EXPECT_EQ(Start(roots[0]), c->green.gradientFather.Evaluate(0));
  EXPECT_EQ(Start(below[0]), c->green.gradient.Evaluate(0));
  // One entry for each singularity: applying a set must not collect them again.
  EXPECT_EQ(c->singularityList.size(), 2u) << "filled once";
}

}  // namespace

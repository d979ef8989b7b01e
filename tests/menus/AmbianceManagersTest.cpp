/*
 * Checks how stored settings reach the bloom, saturation and hue of a post-process volume, and how
 * slider moves are applied and saved. The fixture opens the preferences in a temporary directory,
 * and each test calls Build() itself so that it can store values first. Loading happens after a
 * delay, and slider moves take effect only once their listeners have been attached.
 */
#include "menus/AmbianceManagers.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/Slider.h"
#include "progress/PreferenceKeys.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

// The ambiance over a volume whose scene values are bloom 1, saturation 5 and hue 7, with three
// sliders of -100..100.
class AmbianceTest : public testsupport::EngineFixture {
 public:
  AmbianceTest() { Preferences::Open(dir.path()); }
  void TearDown() override {
    // The engine is torn down first, so the preferences are still open while its objects go.
    EngineFixture::TearDown();
    Preferences::Close();
  }
  void Build() {
    scene->BeginBuild();
    volume = &scene->CreateObject("Volume").AddComponent<PostProcessVolume>();
    volume->profile.bloom->intensity = 1;
    volume->profile.colorAdjustments->saturation = 5;
    volume->profile.colorAdjustments->hueShift = 7;
    ambiance = &scene->CreateObject("Ambiance").AddComponent<AmbianceManagers>();
    ambiance->volume = volume;
    for (Ref<Slider>* s :
         {&ambiance->bloomSlider, &ambiance->saturationSlider, &ambiance->hueSlider}) {
      Slider& slider = scene->CreateObject("Slider").AddComponent<Slider>();
      slider.minValue = -100;
      slider.maxValue = 100;
      *s = &slider;
    }
    // Volume and sliders are wired between BeginBuild and EndBuild, so the component has all its
    // references when its first frame runs.
    scene->EndBuild();
    Step();
  }
  [[nodiscard]] float Bloom() const { return volume->profile.bloom->intensity; }
  [[nodiscard]] float Saturation() const { return volume->profile.colorAdjustments->saturation; }
  [[nodiscard]] float Hue() const { return volume->profile.colorAdjustments->hueShift; }

  storage_test::TempDir dir;
  PostProcessVolume* volume = nullptr;
  AmbianceManagers* ambiance = nullptr;
};

TEST_F(AmbianceTest, StoredValuesComeBackAtFourTenthsOfASecond) {
  Build();
  // 0.375 s and then 0.4375 s lie on either side of the 0.4 s delay.
  StepSeconds(0.375);
  EXPECT_EQ(Bloom(), 1) << "the scene's own values until then";
  EXPECT_EQ(Saturation(), 5);
  StepSeconds(0.0625);
  EXPECT_NEAR(Bloom(), 0.3f, 1e-6) << "first launch: the defaults";
  EXPECT_EQ(Saturation(), 0);
  EXPECT_EQ(Hue(), 0);
  EXPECT_NEAR(ambiance->bloomSlider->value(), 0.3f, 1e-6);
}

TEST_F(AmbianceTest, SliderMovesApplyAndStoreOnceTheirListenerIsIn) {
  Build();
  StepSeconds(0.5);
  ambiance->saturationSlider->SetValue(-20);
  EXPECT_EQ(Saturation(), 0) << "no listener yet";
  EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kSaturation), 0);

  // These calls attach the listeners. The doubled one for saturation shows that applying and
  // storing a move twice ends in the same result.
  ambiance->Bloom(0);
  ambiance->Saturation(0);
  ambiance->Saturation(0);  // a second copy writes the same
  ambiance->Hue(0);
  struct Case {
    float moved;
    int stored;
  };
  // The effect keeps the fraction while the stored integer drops it towards zero: -37.6 becomes
  // -37, where rounding down would give -38, and -0.9 becomes 0.
  for (const Case c : {Case{-37.6f, -37}, Case{-0.9f, 0}, Case{42.9f, 42}}) {
    SCOPED_TRACE(c.moved);
    ambiance->saturationSlider->SetValue(c.moved);
    ambiance->hueSlider->SetValue(c.moved);
    EXPECT_FLOAT_EQ(Saturation(), c.moved);
    EXPECT_FLOAT_EQ(Hue(), c.moved);
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kSaturation), c.stored);
    EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kHue), c.stored);
  }
  ambiance->bloomSlider->SetValue(0.75f);
  EXPECT_FLOAT_EQ(Bloom(), 0.75f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat(PreferenceKeys::kBloom), 0.75f);
}

TEST_F(AmbianceTest, AStoredValueBeyondTheSliderStillReachesTheEffect) {
  Preferences::SetInt(PreferenceKeys::kSaturation, -37);
  Preferences::SetInt(PreferenceKeys::kHue, 150);
  Build();
  ambiance->hueSlider->maxValue = 100;
  StepSeconds(0.5);
  EXPECT_EQ(Saturation(), -37);
  EXPECT_EQ(Hue(), 150);
  // The slider stops at its maximum of 100 while the hue keeps 150, so the effect must not be set
  // from the slider's clamped value.
  EXPECT_EQ(ambiance->hueSlider->value(), 100);
}

}  // namespace

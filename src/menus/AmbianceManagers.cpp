/*
 * Copies three stored settings to their sliders and to the post-processing overrides, then keeps
 * them in step as the sliders move. Start looks up the overrides before it launches the delayed
 * load, because LoadAmbiance writes through those pointers. Bloom, Saturation and Hue stand apart
 * from that path: each only attaches a listener.
 */
#include "menus/AmbianceManagers.h"

#include "platform/render/PostProcessVolume.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Slider.h"
#include "progress/PreferenceKeys.h"

namespace quorvel {

using namespace platform;

namespace {

// The default the settings table gives a float key.
float FloatDefault(std::string_view key) {
  // Linear search by name; a key absent from the table yields 0.
  for (const PreferenceKeys::Key& k : PreferenceKeys::All())
    if (k.name == key) return k.floatDefault;
  return 0;
}

}  // namespace

void AmbianceManagers::Start() {
  colorAdjustments = volume->profile.TryGetColorAdjustments();
  bloom = volume->profile.TryGetBloom();
  StartRoutine(LoadLater());
}

Routine AmbianceManagers::LoadLater() {
  co_await Seconds{kLoadDelay};
  LoadAmbiance();
}

BloomSettings& AmbianceManagers::BloomOverride() const {
  // The pointer is null before Start has run or when the lookup found nothing; the exception then
  // names the override.
  if (!bloom) throw MissingReference("the volume's bloom override");
  return *bloom;
}

ColorAdjustments& AmbianceManagers::Adjustments() const {
  if (!colorAdjustments) throw MissingReference("the volume's colour adjustments override");
  return *colorAdjustments;
}

void AmbianceManagers::LoadAmbiance() {
  const float b =
      Preferences::GetFloat(PreferenceKeys::kBloom, FloatDefault(PreferenceKeys::kBloom));
  bloomSlider->SetValue(b);
  // A missing bloom override throws here, so saturation and hue are not loaded either.
  BloomOverride().intensity = b;
  const int s = Preferences::GetInt(PreferenceKeys::kSaturation, 0);
  saturationSlider->SetValue(static_cast<float>(s));
  Adjustments().saturation = static_cast<float>(s);
  const int h = Preferences::GetInt(PreferenceKeys::kHue, 0);
  hueSlider->SetValue(static_cast<float>(h));
  Adjustments().hueShift = static_cast<float>(h);
}

void AmbianceManagers::Bloom(float /*v*/) {
  // The slider keeps the listener and may outlive this component; the token turns a late call into
  // a no-op before any member is touched.
  const LifeToken life = lifeToken();
  bloomSlider->onValueChanged.AddListener([this, life](float x) {
    if (!life.alive()) return;
    BloomOverride().intensity = x;
    Preferences::SetFloat(PreferenceKeys::kBloom, x);
  });
}

void AmbianceManagers::Saturation(int /*v*/) {
  const LifeToken life = lifeToken();
  saturationSlider->onValueChanged.AddListener([this, life](float x) {
    if (!life.alive()) return;
    Adjustments().saturation = x;
    // The setting is an int, so the cast drops the fraction: a slider at 12.7 applies 12.7 now and
    // comes back as 12 on the next load.
    Preferences::SetInt(PreferenceKeys::kSaturation, static_cast<int>(x));
  });
}

void AmbianceManagers::Hue(int /*v*/) {
  const LifeToken life = lifeToken();
  hueSlider->onValueChanged.AddListener([this, life](float x) {
    if (!life.alive()) return;
    Adjustments().hueShift = x;
    Preferences::SetInt(PreferenceKeys::kHue, static_cast<int>(x));
  });
}

}  // namespace quorvel

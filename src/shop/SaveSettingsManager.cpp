/*
 * Half a second after the component starts, applies the stored colour set through the customizer;
 * with nothing stored it applies 0, the Blue row's number.
 */
#include "shop/SaveSettingsManager.h"

#include "platform/storage/Preferences.h"
#include "progress/PreferenceKeys.h"
#include "shop/Customizer.h"

namespace quorvel {

using namespace platform;

void SaveSettingsManager::Start() {
  StartRoutine(LoadLater());
}

Routine SaveSettingsManager::LoadLater() {
  co_await Seconds{kLoadDelay};
  LoadRadiance();
}

void SaveSettingsManager::LoadRadiance() {
  customizer->ApplyRadiance(Preferences::GetInt(PreferenceKeys::kRadiance, 0));
}

}  // namespace quorvel

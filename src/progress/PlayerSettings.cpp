/*
 * Fills gaps in the stored settings from the PreferenceKeys table; keys without a default and keys
 * already stored are skipped, so running it again overwrites nothing.
 */
#include "progress/PlayerSettings.h"

#include "platform/storage/Preferences.h"
#include "progress/PreferenceKeys.h"

namespace quorvel {

void PlayerSettings::LoadKeys() {
  using platform::Preferences;
  for (const PreferenceKeys::Key& key : PreferenceKeys::All()) {
    if (!key.hasDefault || Preferences::HasKey(key.name)) continue;
    if (key.type == PreferenceKeys::Type::Float) {
      Preferences::SetFloat(key.name, key.floatDefault);
    } else {
      Preferences::SetInt(key.name, key.intDefault);
    }
  }
}

}  // namespace quorvel

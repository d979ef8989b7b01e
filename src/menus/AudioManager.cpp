/*
 * Keeps three volume settings, the sound groups they govern and the sliders in agreement. Start
 * shows the stored values, applies them, starts the menu music and launches a routine that
 * collects the seekers. Once installed, the slider listeners go through the same Apply as startup,
 * so both clamp alike. Effects changes also go to the seekers, which carry audio sources of their
 * own.
 */
#include "menus/AudioManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "assets/SoundNames.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Slider.h"
#include "progress/DataPersistenceManager.h"
#include "progress/PreferenceKeys.h"
#include "services/AudioAlchemist.h"

namespace quorvel {

using platform::Preferences;

namespace {

namespace G = SoundGroups;
// The group lists are named constants because kVolumeTable holds only spans onto them; they must
// live as long as the table.
constexpr std::array<std::string_view, 1> kThemesGroups = {G::kThemes};
constexpr std::array<std::string_view, 2> kGuiGroups = {G::kGui, G::kShop};
constexpr std::array<std::string_view, 7> kVfxGroups = {
    G::kPowerUps, G::kPlayer, G::kStars, G::kAsteroids, G::kUfos, G::kBossShooting, G::kBossScream};
constexpr std::array<AudioManager::VolumeSetting, 3> kVolumeTable = {{
    {PreferenceKeys::kThemes, kThemesGroups},
    {PreferenceKeys::kGui, kGuiGroups},
    {PreferenceKeys::kVfx, kVfxGroups},
}};
// These aliases index the table, so its rows must stay in this order; swapping two would tie a
// slider to another setting's key and groups.
constexpr const AudioManager::VolumeSetting& kThemes = kVolumeTable[0];
constexpr const AudioManager::VolumeSetting& kGui = kVolumeTable[1];
constexpr const AudioManager::VolumeSetting& kVfx = kVolumeTable[2];

}  // namespace

std::span<const AudioManager::VolumeSetting> AudioManager::VolumeTable() {
  return kVolumeTable;
}

float AudioManager::MixerVolume(float v) {
  // std::clamp would hand a NaN back unchanged, as comparisons with it are false, so NaN becomes
  // silence first.
  if (std::isnan(v)) return 0;
  return std::clamp(v, 0.0f, 1.0f);
}

void AudioManager::Apply(const VolumeSetting& setting, float v) {
  for (std::string_view group : setting.groups)
    AudioAlchemist::Instance.Call(&AudioAlchemist::UpdateSubjectVolume, group, MixerVolume(v));
}

void AudioManager::SetSeekers(float v) {
  for (platform::GameObject* seeker : seekersList) {
    // Empty entries are skipped; a seeker with several sources has the volume set on each.
    if (!seeker) continue;
    for (platform::AudioSource* source : seeker->GetComponents<platform::AudioSource>())
      source->SetVolume(MixerVolume(v));
  }
}

void AudioManager::PlayMenu() {
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kMenu);
}
void AudioManager::StopMenu() {
  AudioAlchemist::Instance.Call(&AudioAlchemist::StopSound, SoundNames::kMenu);
}
void AudioManager::PlayMainTheme() {
  AudioAlchemist::Instance.Call(&AudioAlchemist::PlaySound, SoundNames::kGameplay);
}
void AudioManager::StopMainTheme() {
  AudioAlchemist::Instance.Call(&AudioAlchemist::StopSound, SoundNames::kGameplay);
}

void AudioManager::ThemeChanger() {
  // Needs no capture, since the table is constant and Apply is static. The raw value is stored and
  // only the mixer's copy is clamped: 1.4 is saved as 1.4 but applied as 1.
  themesSlider->onValueChanged.AddListener([](float v) {
    Preferences::SetFloat(kThemes.key, v);
    Apply(kThemes, v);
  });
}

void AudioManager::GUIChanger() {
  guiSlider->onValueChanged.AddListener([](float v) {
    Preferences::SetFloat(kGui.key, v);
    Apply(kGui, v);
  });
}

void AudioManager::VfxChanger() {
  // Captures this because SetSeekers works on the member list.
  vfxSlider->onValueChanged.AddListener([this](float v) {
    Preferences::SetFloat(kVfx.key, v);
    Apply(kVfx, v);
    SetSeekers(v);
  });
}

void AudioManager::ResetSettings() {
  // The wipe comes before the reload, so what starts in the reloaded scene reads the emptied
  // settings.
  Preferences::DeleteAll();
  platform::SceneManager::LoadScene(std::string(DataPersistenceManager::kMainGameScene));
}

void AudioManager::Start() {
  GetValues();
  UpdateSounds();
  PlayMenu();
  StartRoutine(GetSeekersRoutine());
}

void AudioManager::GetValues() {
  themesSlider->SetValue(Preferences::GetFloat(kThemes.key));
  vfxSlider->SetValue(Preferences::GetFloat(kVfx.key));
  guiSlider->SetValue(Preferences::GetFloat(kGui.key));
}

void AudioManager::UpdateSounds() {
  for (const VolumeSetting& setting : kVolumeTable)
    Apply(setting, Preferences::GetFloat(setting.key));
  SetSeekers(Preferences::GetFloat(kVfx.key));
}

platform::Routine AudioManager::GetSeekersRoutine() {
  // The holder's children are listed once, after this wait; a child added later is not picked up.
  co_await platform::Seconds{kSeekersWait};
  for (platform::Transform* child : seekerHolder->children())
    seekersList.push_back(&child->gameObject());
  // The seekers just listed missed the pass made in Start. Reading the setting again also catches
  // a change stored during the wait.
  SetSeekers(Preferences::GetFloat(kVfx.key));
}

}  // namespace quorvel

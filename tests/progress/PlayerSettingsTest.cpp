/*
 * Checks that PlayerSettings fills in missing preferences when its scene object is activated and
 * leaves stored ones alone. Each test arranges the preferences, builds a scene between BeginBuild
 * and EndBuild, and then reads the store directly. Since other components read settings on their
 * own activation, the last test also covers who runs first.
 */
#include "progress/PlayerSettings.h"

#include <gtest/gtest.h>

#include "platform/core/ExecutionOrder.h"
#include "platform/storage/Preferences.h"
#include "progress/PreferenceKeys.h"
#include "progress/ProgressFixture.h"

using namespace progress_test;
using platform::Preferences;
using quorvel::PlayerSettings;
using quorvel::PreferenceKeys;

namespace {

// Reads a setting at its own activation, as the control settings do.
class ActivationReader : public platform::Component {
 public:
  void OnEnable() override { fireType = Preferences::GetInt(PreferenceKeys::kFireType); }
  // Starts at -1 so that an activation that never happened cannot pass for a stored value.
  int fireType = -1;
};

class PlayerSettingsTest : public ProgressFixture {
 protected:
  // Execution orders are registered statically, so they are cleared here to keep them out of later
  // tests.
  ~PlayerSettingsTest() override { platform::ExecutionOrder::Clear(); }
};

TEST_F(PlayerSettingsTest, FirstStartWritesEveryDefaultWithItsType) {
  struct Expected {
    std::string_view key;
    bool isFloat;
    float value;
  };
  // These 17 keys plus kCamera make up the 18 that All() returns, so a new preference key makes
  // the size check below fail until it is considered here.
  const Expected table[] = {
      {"Themes", true, 0.5f},       {"Vfx", true, 0.5f},        {"GUI", true, 0.5f},
      {"Nebula", false, 0},         {"Stars", true, 1.0f},      {"Swipe", false, 1},
      {"GamepadTurn", false, 1},    {"TouchTurn", false, 1},    {"TouchType", false, 1},
      {"JoystickSize", true, 0.5f}, {"ButtonSize", true, 1.0f}, {"Run", false, 1},
      {"Radiance", false, 0},       {"Bloom", true, 0.3f},      {"Hue", false, 0},
      {"Saturation", false, 0},     {"FireType", false, 1},
  };
  scene->BeginBuild();
  scene->CreateObject("Settings").AddComponent<PlayerSettings>();
  scene->EndBuild();
  for (const Expected& e : table) {
    SCOPED_TRACE(std::string(e.key));
    ASSERT_TRUE(Preferences::HasKey(e.key));
    if (e.isFloat) {
      EXPECT_EQ(Preferences::GetFloat(e.key, -1), e.value);
      // Reading a float key as an int returns the fallback, -1, which shows the type it was stored
      // with.
      EXPECT_EQ(Preferences::GetInt(e.key, -1), -1) << "written as a float";
    } else {
      EXPECT_EQ(Preferences::GetInt(e.key, -1), static_cast<int>(e.value));
    }
  }
  EXPECT_FALSE(Preferences::HasKey(PreferenceKeys::kCamera)) << "its reader writes it";
  EXPECT_EQ(PreferenceKeys::All().size(), 18u);
}

TEST_F(PlayerSettingsTest, ExistingValuesAreKeptEvenOutOfRange) {
  Preferences::SetInt(PreferenceKeys::kRadiance, 9);
  Preferences::SetFloat(PreferenceKeys::kVfx, 7.5f);
  // Nebula is an int setting, as the defaults table shows. Presence alone decides, so a value of
  // the wrong type is not overwritten.
  Preferences::SetFloat(PreferenceKeys::kNebula, 1.5f);  // a key of the other type is kept too
  scene->BeginBuild();
  auto& settings = scene->CreateObject("Settings").AddComponent<PlayerSettings>();
  scene->EndBuild();
  settings.gameObject().SetActive(false);
  settings.gameObject().SetActive(true);  // every activation checks again
  EXPECT_EQ(Preferences::GetInt(PreferenceKeys::kRadiance), 9);
  EXPECT_EQ(Preferences::GetFloat(PreferenceKeys::kVfx), 7.5f);
  EXPECT_EQ(Preferences::GetFloat(PreferenceKeys::kNebula), 1.5f);
  EXPECT_EQ(Preferences::GetFloat(PreferenceKeys::kThemes), 0.5f);
}

TEST_F(PlayerSettingsTest, RunsBeforeReadersCreatedEarlierInTheScene) {
  // The order must be registered before the scene is built. The reader is created first and would
  // otherwise be enabled first, before the default 1 exists.
  platform::ExecutionOrder::Set<PlayerSettings>(PlayerSettings::kExecutionOrder);
  scene->BeginBuild();
  auto& reader = scene->CreateObject("Controls").AddComponent<ActivationReader>();
  scene->CreateObject("Settings").AddComponent<PlayerSettings>();
  scene->EndBuild();
  EXPECT_EQ(reader.fireType, 1);
}

}  // namespace

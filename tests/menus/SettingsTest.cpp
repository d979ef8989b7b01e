/*
 * Checks that the settings menus carry values both ways between the stored preferences and what
 * they control: mixer groups, camera size, background and star layer. Stored values are written
 * first and are picked up at activation, on the first frame or after a short delay, depending on
 * the component. In the other direction, a call such as ThemeChanger or CameraChanger installs a
 * listener, and from then on setting the control stores the value and applies it. The opening
 * camera zoom is tested here too, although it stores nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "menus/AudioManager.h"
#include "menus/CameraSettings.h"
#include "menus/CameraSizeAdjuster.h"
#include "menus/MenuFixture.h"
#include "menus/SettingsManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "services/AudioAlchemist.h"
#include "support/SoundProbe.h"

using menus_test::MenuFixture;
using platform::Preferences;
using platform::Time;
using quorvel::AudioManager;
using quorvel::CameraSettings;
using quorvel::CameraSizeAdjuster;
using quorvel::SettingsManager;

namespace {

// NaN compares unequal even to itself, so it serves as an input here and never as an expected
// value.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class AudioSettingsTest : public MenuFixture {
 public:
  // Builds the sound player from VolumeTable itself, one tone per group, so a group added to the
  // table gets a source without a change here. All objects are made inside one build bracket,
  // which lets the audio manager start with its sliders and seeker lists already assigned.
  AudioSettingsTest() {
    scene->BeginBuild();
    auto& player = scene->CreateObject("AudioAlchemist").AddComponent<quorvel::AudioAlchemist>();
    for (const AudioManager::VolumeSetting& row : AudioManager::VolumeTable())
      for (std::string_view group : row.groups)
        player.soundSubjects.push_back({std::string(group), {testsupport::ToneEntry(group)}});
    // The first subject is the first group of the table, Themes, which thus holds a second sound
    // named Menu for the start-up check.
    player.soundSubjects[0].sounds.push_back(testsupport::ToneEntry("Menu"));
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Settings");
    audio = &scene->CreateObject("Audio Manager").AddComponent<AudioManager>();
    // Pointers to members let one loop create and assign the three sliders.
    for (auto slider :
         {&AudioManager::themesSlider, &AudioManager::guiSlider, &AudioManager::vfxSlider})
      audio->*slider =
          &platform::UiFactory::CreateSlider(*scene, "Slider", &canvas.transform(), {400, 40});
    holder = &scene->CreateObject("Seekers").transform();
    // Two sources on one object, to show that a volume reaches both and not just the first.
    listed = &scene->CreateObject("Listed Seeker");
    listed->AddComponent<platform::AudioSource>();
    listed->AddComponent<platform::AudioSource>();
    audio->seekersList.push_back(listed);
    audio->seekersList.push_back(&scene->CreateObject("No Sound"));  // passed over
    audio->seekerHolder = holder;
    // These seekers hang under the holder but are not in seekersList, so their volume can change
    // only after the manager has collected them.
    for (int i = 0; i < 2; ++i) {
      auto& seeker = scene->CreateObject("Seeker(Clone)", holder);
      seeker.AddComponent<platform::AudioSource>();
      seeker.SetActive(i == 0);  // taken active or not
      pooled.push_back(&seeker);
    }
    scene->EndBuild();
  }
  static float GroupVolume(std::string_view group) {
    return testsupport::SoundSource(group).volume();
  }
  // Reads the last source of the object, which for the listed seeker is the second of two. The
  // object must have at least one source, because back() on an empty list is undefined.
  static float SeekerVolume(platform::GameObject* o) {
    return o->GetComponents<platform::AudioSource>().back()->volume();
  }

  AudioManager* audio = nullptr;
  platform::Transform* holder = nullptr;
  platform::GameObject* listed = nullptr;
  std::vector<platform::GameObject*> pooled;
};

// The keys double as preference names, so renaming one would leave volumes already stored under
// the old name unread. Row order matters as well: the listener test pairs rows with sliders by
// index.
TEST_F(AudioSettingsTest, TableKeysAndGroupsInOrder) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"Themes", {"Themes"}},
      {"GUI", {"GUI", "Shop"}},
      {"Vfx",
       {"Power Ups", "Player", "Stars", "Asteroids", "Ufos", "Boss Shooting", "Boss Scream"}},
  };
  std::vector<std::pair<std::string, std::vector<std::string>>> table;
  // Copies the rows into owning strings so that the whole table can be compared in one expression.
  for (const AudioManager::VolumeSetting& row : AudioManager::VolumeTable())
    table.push_back({std::string(row.key), {row.groups.begin(), row.groups.end()}});
  EXPECT_EQ(table, expected);
}

// Three different volumes are stored before the first frame, so a row wired to the wrong slider or
// group shows up as a wrong number.
TEST_F(AudioSettingsTest, FirstFrameAppliesStoredVolumesPlaysMenuAndCollectsSeekersLater) {
  Preferences::SetFloat("Themes", 0.25f);
  Preferences::SetFloat("GUI", 0.5f);
  Preferences::SetFloat("Vfx", 0.75f);
  Step();
  EXPECT_EQ(audio->themesSlider->value(), 0.25f);
  EXPECT_EQ(audio->guiSlider->value(), 0.5f);
  EXPECT_EQ(audio->vfxSlider->value(), 0.75f);
  EXPECT_EQ(GroupVolume("Themes"), 0.25f);
  EXPECT_EQ(GroupVolume("Shop"), 0.5f);
  EXPECT_EQ(GroupVolume("Boss Scream"), 0.75f);
  EXPECT_TRUE(testsupport::SoundPlaying("Menu"));
  EXPECT_EQ(SeekerVolume(listed), 0.75f);
  EXPECT_EQ(listed->GetComponents<platform::AudioSource>()[0]->volume(), 0.75f);
  // The pooled seekers still have their initial volume of 1, although the listed one already
  // follows the Vfx row.
  EXPECT_EQ(SeekerVolume(pooled[1]), 1.0f) << "not collected before 0.3 s";
  StepSeconds(0.3 + kFrame);
  // Two entries from the fixture, one of them without sound, plus the two pooled seekers, active
  // and inactive.
  EXPECT_EQ(audio->seekersList.size(), 4u);
  for (platform::GameObject* seeker : pooled) EXPECT_EQ(SeekerVolume(seeker), 0.75f);
}

TEST_F(AudioSettingsTest, ListenersStoreAndReachEveryGroupOfTheirRow) {
  // The wait lets the pooled seekers be collected first; otherwise the Vfx slider would not reach
  // them below.
  Step();
  StepSeconds(0.3 + kFrame);
  audio->ThemeChanger();
  audio->GUIChanger();
  audio->VfxChanger();
  audio->VfxChanger();  // a second installation changes nothing visible
  // Same order as the rows of VolumeTable: themes, GUI, Vfx.
  platform::Slider* sliders[] = {&*audio->themesSlider, &*audio->guiSlider, &*audio->vfxSlider};
  const float values[] = {0.1f, 0.2f, 0.3f};
  for (std::size_t row = 0; row < 3; ++row) {
    const AudioManager::VolumeSetting& setting = AudioManager::VolumeTable()[row];
    SCOPED_TRACE(std::string(setting.key));
    sliders[row]->SetValue(values[row]);
    EXPECT_EQ(Preferences::GetFloat(setting.key), values[row]);
    for (std::string_view group : setting.groups)
      EXPECT_EQ(GroupVolume(group), values[row]) << group;
  }
  // The pooled seekers follow the Vfx row, the last one moved, hence 0.3.
  for (platform::GameObject* seeker : pooled) EXPECT_EQ(SeekerVolume(seeker), 0.3f);
  EXPECT_EQ(GroupVolume("Themes"), 0.1f) << "the other rows keep theirs";
}

// Storage and mixer differ on purpose in what they accept: the preference keeps the raw slider
// value, while MixerVolume limits it to 0 to 1 and turns NaN into 0.
TEST_F(AudioSettingsTest, OutOfRangeValuesAreStoredButNeverReachTheMixerAsSuch) {
  struct Case {
    float stored, mixed;
  } cases[] = {{kNaN, 0}, {-0.5f, 0}, {3.0f, 1}, {0.4f, 0.4f}};
  for (const Case& c : cases) EXPECT_EQ(AudioManager::MixerVolume(c.stored), c.mixed) << c.stored;
  Step();
  StepSeconds(0.3 + kFrame);
  audio->VfxChanger();
  // The range is widened first so that -1 lies within what the slider allows.
  audio->vfxSlider->minValue = -2;
  audio->vfxSlider->SetValue(-1);
  EXPECT_EQ(Preferences::GetFloat("Vfx"), -1.0f) << "what the slider says is stored";
  EXPECT_EQ(GroupVolume("Player"), 0.0f);
  EXPECT_EQ(SeekerVolume(pooled[0]), 0.0f);
}

// Nothing is stored in this test, so the volumes read as 0 and the groups fall silent instead of
// keeping the level they were built with.
TEST_F(AudioSettingsTest, MissingKeysSilenceTheirGroups) {
  Step();
  EXPECT_EQ(GroupVolume("Themes"), 0.0f);
  EXPECT_EQ(GroupVolume("Ufos"), 0.0f);
}

// Camera zoom.
class ZoomTest : public MenuFixture {
 public:
  // Builds a camera, a zoom slider and the settings object in the current scene. The slider range
  // of 6 to 8.5 equals the limits that activation applies to the stored size. A repeated call
  // replaces the camera and slider pointers.
  CameraSettings& BuildSettings() {
    scene->BeginBuild();
    camera = &scene->CreateObject("Camera").AddComponent<platform::Camera>();
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Settings");
    slider = &platform::UiFactory::CreateSlider(*scene, "Zoom", &canvas.transform(), {400, 40});
    slider->minValue = 6;
    slider->maxValue = 8.5f;
    auto& settings = scene->CreateObject("Camera Settings").AddComponent<CameraSettings>();
    settings._camera = camera;
    settings.cameraSlider = slider;
    scene->EndBuild();
    return settings;
  }
  platform::Camera* camera = nullptr;
  platform::Slider* slider = nullptr;
};

TEST_F(ZoomTest, ActivationClampsTheStoredSize) {
  // Here size is what the camera must show, after is what the preference and the slider must hold,
  // and written tells whether activation had to change the store. A stored 9 becomes 8.5 and is
  // written back, while 7.3 is in range and is left alone.
  struct Case {
    const char* what;
    bool present;
    float stored, size, after;
    bool written;
  } cases[] = {
      {"missing", false, 0, 6.0f, 6.0f, true},     {"too wide", true, 9.0f, 8.5f, 8.5f, true},
      {"in range", true, 7.3f, 7.3f, 7.3f, false}, {"too close", true, 2.0f, 6.0f, 6.0f, true},
      {"negative", true, -4, 6.0f, 6.0f, true},    {"NaN", true, kNaN, 6.0f, 6.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh scene for each case keeps the camera and settings of the case before from taking
    // part.
    scene = &engine.LoadEmptyScene("Test");
    Preferences::DeleteAll();
    if (c.present) Preferences::SetFloat("Camera", c.stored);
    // Saving clears the pending changes made by the setup, so dirty() further down reports writes
    // by the activation alone.
    Preferences::Save();
    BuildSettings();
    EXPECT_EQ(camera->orthographicSize, c.size);
    EXPECT_EQ(Preferences::GetFloat("Camera"), c.after);
    EXPECT_EQ(slider->value(), c.after);
    EXPECT_EQ(Preferences::Store().dirty(), c.written);
  }
}

// Limits apply at activation and not while the slider moves: with its maximum raised to 12, a
// value of 11 is stored as it is and comes back as 8.5 once the object is switched off and on.
TEST_F(ZoomTest, SliderListenerSetsSizeAndStoresUnclamped) {
  CameraSettings& settings = BuildSettings();
  settings.CameraChanger();
  slider->SetValue(7.75f);
  EXPECT_EQ(camera->orthographicSize, 7.75f);
  EXPECT_EQ(Preferences::GetFloat("Camera"), 7.75f);
  slider->maxValue = 12;
  slider->SetValue(11);
  EXPECT_EQ(Preferences::GetFloat("Camera"), 11.0f);
  settings.gameObject().SetActive(false);
  settings.gameObject().SetActive(true);
  EXPECT_EQ(Preferences::GetFloat("Camera"), 8.5f) << "brought back at the next activation";
  EXPECT_EQ(camera->orthographicSize, 8.5f);
}

TEST_F(ZoomTest, OpeningZoomWidensOnScaledTimeThenSwitchesOff) {
  auto& cam = scene->CreateObject("Camera").AddComponent<platform::Camera>();
  cam.orthographicSize = 7.3f;  // what the zoom setting gave at activation
  auto& zoom = scene->CreateObject("Zoom").AddComponent<CameraSizeAdjuster>();
  zoom.cameraToAdjust = &cam;
  Step();
  // The ramp covers 2.5 units in 2 s from a start of 6, so one frame adds 2.5 * kFrame / 2. The
  // 7.3 set above is overwritten and does not serve as the starting point.
  EXPECT_NEAR(cam.orthographicSize, 6.0f + 2.5f * static_cast<float>(kFrame) / 2, 1e-5);
  const float afterFirstFrame = cam.orthographicSize;
  Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_EQ(cam.orthographicSize, afterFirstFrame) << "stands still while paused";
  Time::SetTimeScale(1);
  // Together with the first frame this makes one scaled second, half of the ramp: 6 + 1.25 = 7.25.
  // The paused second adds nothing.
  StepSeconds(1 - kFrame);
  EXPECT_NEAR(cam.orthographicSize, 7.25f, 1e-4);
  EXPECT_TRUE(zoom.enabled());
  StepSeconds(1);
  EXPECT_EQ(cam.orthographicSize, 8.5f);
  EXPECT_FALSE(zoom.enabled());
  // The component has switched itself off at the end of the ramp, so a size set by others
  // afterwards must stay.
  cam.orthographicSize = 7;
  Step();
  EXPECT_EQ(cam.orthographicSize, 7.0f) << "done for the rest of the scene";
}

TEST_F(ZoomTest, OpeningZoomWithoutCameraLogsOnceAndStaysOn) {
  auto& zoom = scene->CreateObject("Zoom").AddComponent<CameraSizeAdjuster>();
  // Longer than the 2 s ramp and many frames long, so it shows both that the message is not
  // repeated per frame and that running out of time does not switch the component off when it has
  // no camera.
  StepSeconds(3);
  EXPECT_EQ(platform::Log::Count(CameraSizeAdjuster::kNoCamera), 1);
  EXPECT_EQ(CameraSizeAdjuster::kNoCamera, "No se ha asignado una cámara.");
  EXPECT_TRUE(zoom.enabled());
}

TEST_F(ZoomTest, SizeAtIsALinearRampEvenForAZeroDuration) {
  // SizeAt works from the fields of the object alone, so no scene is needed. At 5 s the ramp is
  // past its end and stays at 8.5, and a zero duration gives the end size at once instead of
  // dividing 0 by 0.
  CameraSizeAdjuster zoom;
  EXPECT_EQ(zoom.SizeAt(0), 6.0f);
  EXPECT_EQ(zoom.SizeAt(1), 7.25f);
  EXPECT_EQ(zoom.SizeAt(5), 8.5f);
  zoom.duration = 0;
  EXPECT_EQ(zoom.SizeAt(0), 8.5f);
}

// Background and star layer.
class BackgroundTest : public MenuFixture {
 public:
  // Starts from the blue look with a star alpha of 0.5, values that differ from what the tests
  // store, so an applied preference can be told from an untouched scene. The dropdown has one
  // option more than the three choices with a meaning.
  BackgroundTest() {
    scene->BeginBuild();
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Settings");
    settings = &scene->CreateObject("Settings Manager").AddComponent<SettingsManager>();
    settings->backgroundDropdown = dropdown = &platform::UiFactory::CreateDropdown(
        *scene, "Nebula", &canvas.transform(), {400, 60}, {"BLUE", "RED", "NONE", "EXTRA"});
    settings->starsSlider = slider =
        &platform::UiFactory::CreateSlider(*scene, "Stars", &canvas.transform(), {400, 40});
    renderer = &scene->CreateObject("Background").AddComponent<platform::SpriteRenderer>();
    settings->background = renderer;
    settings->blueNebula = platform::Sprite(&blueShape);
    settings->redNebula = platform::Sprite(&redShape);
    settings->blueMat = platform::Material::Create("Blue");
    settings->redMat = platform::Material::Create("Red");
    settings->starsMat = stars = platform::Material::Create("Stars");
    stars->SetFloat(platform::Material::kAlpha, 0.5f);
    renderer->sprite = settings->blueNebula;
    renderer->sharedMaterial = settings->blueMat;
    scene->EndBuild();
  }
  // The sprites refer to these shapes by address, and the tests compare those addresses, so the
  // shapes have to live as long as the fixture.
  platform::Shape blueShape{"blue"}, redShape{"red"};
  SettingsManager* settings = nullptr;
  platform::Dropdown* dropdown = nullptr;
  platform::Slider* slider = nullptr;
  platform::SpriteRenderer* renderer = nullptr;
  std::shared_ptr<platform::Material> stars;
};

TEST_F(BackgroundTest, NebulaTable) {
  // The order of the cases matters. Value 2 clears sprite and material, and a value outside 0 to 2
  // leaves what is there: 3 and -4 stay empty after 2, while 7 stays blue after 0.
  struct Case {
    int value;
    const platform::Shape* shape;
    const char* material;
  } cases[] = {{1, &redShape, "Red"},  {0, &blueShape, "Blue"}, {2, nullptr, nullptr},
               {3, nullptr, nullptr},  {-4, nullptr, nullptr},  {0, &blueShape, "Blue"},
               {7, &blueShape, "Blue"}};
  // Installs the dropdown listener used at the end; the loop calls the handler directly and stores
  // nothing through the dropdown.
  settings->BackgroundChanger();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    settings->HandleDropdownValue(c.value);
    EXPECT_EQ(renderer->sprite.shape(), c.shape);
    if (c.material)
      EXPECT_EQ(renderer->sharedMaterial->name, c.material);
    else
      EXPECT_EQ(renderer->sharedMaterial, nullptr);
  }
  dropdown->SetValue(3);  // an extra option: stored, the background unchanged
  EXPECT_EQ(Preferences::GetInt("Nebula"), 3);
  EXPECT_EQ(renderer->sprite.shape(), &blueShape);
  dropdown->SetValue(1);
  EXPECT_EQ(Preferences::GetInt("Nebula"), 1);
  EXPECT_EQ(renderer->sprite.shape(), &redShape);
}

TEST_F(BackgroundTest, StoredValuesApplyAfterTwoTenthsOfScaledTime) {
  Preferences::SetInt("Nebula", 1);
  Preferences::SetFloat("Stars", 0.0f);
  settings->BackgroundChanger();
  settings->StarsChanger();
  // The first frame starts the 0.2 s wait, which then has to stand still for the whole paused
  // second.
  Step();
  Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_EQ(renderer->sprite.shape(), &blueShape) << "the scene's look for the first 0.2 s";
  EXPECT_EQ(stars->GetFloat(platform::Material::kAlpha), 0.5f);
  Time::SetTimeScale(1);
  StepSeconds(0.2);
  EXPECT_EQ(renderer->sprite.shape(), &redShape);
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(stars->GetFloat(platform::Material::kAlpha), 0.0f) << "fully transparent";
  EXPECT_EQ(slider->value(), 0.0f);
  // Moving the slider after the delay goes through the listener, which stores the value and
  // changes the material without another wait.
  slider->SetValue(0.8f);
  EXPECT_EQ(Preferences::GetFloat("Stars"), 0.8f);
  EXPECT_EQ(stars->GetFloat(platform::Material::kAlpha), 0.8f);
}

}  // namespace

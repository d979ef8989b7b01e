/*
 * Fills a settings screen by hand, then follows a control choice from the stored preference to the
 * highlights, buttons, fire mode and turning mode it affects. Activating the screen applies what
 * is stored, and the Save methods store a new value and apply it at once. The tests take a
 * snapshot of everything a choice can touch, edit it to what is expected and compare it with a
 * second snapshot. Values that stand for no known choice are covered too, as is a highlight list
 * that is too short.
 */
#include "run/ControlManager.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/input/GenericGamepad.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/Image.h"
#include "progress/PlayerSettings.h"
#include "progress/PreferenceKeys.h"
#include "run/GamepadDetector.h"
#include "run/PlayerRotation.h"
#include "run/PlayerShoot.h"
#include "support/InputFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

// Everything the control settings can change, to compare before and after a choice.
struct Controls {
  std::array<Color, 6> highlights;
  bool trustShown = false;
  bool touchShown = false;
  PlayerRotation::SpeedType turning{};
  PlayerShoot::FireState fire{};
};

// Highlight i starts in its own colour, lit, so a clear and a colour copy both show.
Color Own(int i) {
  return {0.1f * static_cast<float>(i), 0.25f, 0.5f, 1};
}
Color Faded(int i) {
  return {0.1f * static_cast<float>(i), 0.25f, 0.5f, 0};
}

// A settings screen with six highlights, a thrust button, a detector with one touch button and
// a ship whose fire and turning modes it sets. The ship stays inactive: only its modes matter.
class ControlManagerTest : public testsupport::InputFixture {
 public:
  ControlManagerTest() {
    Preferences::Open(dir.path());
    settings = &scene->CreateObject("Settings").AddComponent<PlayerSettings>();
    GameObject& ship = scene->CreateObject("Ship");
    ship.SetActive(false);
    shoot = &ship.AddComponent<PlayerShoot>();
    rotation = &ship.AddComponent<PlayerRotation>();
    touch = &scene->CreateObject("FireButton");
    detector = &scene->CreateObject("Detector").AddComponent<GamepadDetector>();
    detector->touchButtons = {touch};
    trust = &scene->CreateObject("TrustButton");
    holder = &scene->CreateObject("ControlSettings");
    // The holder stays off while the manager's fields are filled, because activation already
    // applies the settings through them.
    holder->SetActive(false);
    manager = &holder->AddComponent<ControlManager>();
    // The order carries meaning: 2 and 3 are the pair of the turning choice, 4 and 5 the pair of
    // the fire choice. Activation clears 0 and 1, and no choice in the table below lights them.
    for (int i = 0; i < 6; ++i) {
      images[static_cast<size_t>(i)] =
          &scene->CreateObject("Highlight", &holder->transform()).AddComponent<Image>();
      images[static_cast<size_t>(i)]->color = Own(i);
      manager->buttonsAlphas.controlType.emplace_back(images[static_cast<size_t>(i)]);
    }
    manager->trustButton = trust;
    manager->playerShoot = shoot;
    manager->playerRotation = rotation;
    manager->deviceDetector = detector;
  }
  // The body runs before the members are destroyed, so the store is closed while its directory
  // still exists.
  ~ControlManagerTest() override { Preferences::Close(); }

  // Switching off first makes this a new activation even if the holder is already on, so the
  // stored settings are applied again.
  void Activate() {
    holder->SetActive(false);
    holder->SetActive(true);
  }

  [[nodiscard]] Controls Read() const {
    Controls c;
    for (size_t i = 0; i < images.size(); ++i) c.highlights[i] = images[i]->color;
    c.trustShown = trust->activeSelf();
    c.touchShown = touch->activeSelf();
    c.turning = rotation->state;
    c.fire = shoot->state;
    return c;
  }

  storage_test::TempDir dir;
  PlayerSettings* settings = nullptr;
  std::array<Image*, 6> images{};
  GameObject* holder = nullptr;
  GameObject* trust = nullptr;
  GameObject* touch = nullptr;
  ControlManager* manager = nullptr;
  GamepadDetector* detector = nullptr;
  PlayerShoot* shoot = nullptr;
  PlayerRotation* rotation = nullptr;
};

// The lit image keeps its current colour at alpha 1; its partner takes that colour at alpha 0.
void Light(Controls& c, size_t lit, size_t cleared) {
  c.highlights[lit].a = 1;
  c.highlights[cleared] = c.highlights[lit];
  c.highlights[cleared].a = 0;
}

// Own colours differ from one highlight to the next in red alone, so red tells where a colour was
// copied from and alpha tells lit from cleared.
void ExpectSame(const Controls& got, const Controls& want) {
  for (size_t i = 0; i < want.highlights.size(); ++i) {
    EXPECT_EQ(got.highlights[i].r, want.highlights[i].r) << "highlight " << i;
    EXPECT_EQ(got.highlights[i].a, want.highlights[i].a) << "highlight " << i;
  }
  EXPECT_EQ(got.trustShown, want.trustShown);
  EXPECT_EQ(got.touchShown, want.touchShown);
  EXPECT_EQ(got.turning, want.turning);
  EXPECT_EQ(got.fire, want.fire);
}

TEST_F(ControlManagerTest, FirstActivationAppliesTheDefaults) {
  // Both buttons and both modes start opposite to the expected result, so a default that is not
  // applied shows up.
  touch->SetActive(false);
  trust->SetActive(false);
  shoot->state = PlayerShoot::FireState::Automatic;
  rotation->state = PlayerRotation::SpeedType::Automatic;
  holder->SetActive(true);

  Controls want;
  // With nothing stored, turning and fire both come up as choice 1. Highlights 3 and 5 stay lit in
  // their own colours, while 2 takes the colour of 3 and 4 that of 5, each at alpha 0. Highlights
  // 0 and 1 lose their alpha but keep their colours.
  want.highlights = {Faded(0), Faded(1), Faded(3), Own(3), Faded(5), Own(5)};
  want.trustShown = true;
  want.touchShown = true;
  want.turning = PlayerRotation::SpeedType::Manual;
  want.fire = PlayerShoot::FireState::Manual;
  ExpectSame(Read(), want);
}

// One choice on the screen: stored under its key, applied alone, the other highlights kept.
struct ChoiceCase {
  const char* name;
  std::function<void(ControlManager&, int)> save;
  std::string_view key;
  // Differs from selected in every row, so a choice that is not stored cannot pass the check of
  // the key.
  int before;  // stored at the activation that precedes the choice
  int selected;
  std::function<void(Controls&)> change;  // what the choice changes, from the state before
};

TEST_F(ControlManagerTest, ChoicesStoreAndApplyOnlyTheirOwnSetting) {
  auto none = [](Controls&) {};
  auto saveGamepadTurn = [](ControlManager& m, int v) { m.SaveGamepadTurn(v); };
  auto saveJoytickTurn = [](ControlManager& m, int v) { m.SaveJoytickTurn(v); };
  auto saveFireType = [](ControlManager& m, int v) { m.SaveFireType(v); };
  auto saveJoystickType = [](ControlManager& m, int v) { m.SaveJoystickType(v); };
  const ChoiceCase cases[] = {
      {"gamepad 0", saveGamepadTurn, PreferenceKeys::kGamepadTurn, 1, 0,
       [](Controls& c) { c.touchShown = false; }},
      {"gamepad 1", saveGamepadTurn, PreferenceKeys::kGamepadTurn, 0, 1,
       [](Controls& c) { c.touchShown = true; }},
      {"gamepad 7", saveGamepadTurn, PreferenceKeys::kGamepadTurn, 0, 7, none},
      {"turn 0", saveJoytickTurn, PreferenceKeys::kTouchTurn, 1, 0,
       [](Controls& c) {
         // Traced from a stored 1: activation left highlight 3 lit with red 0.3 and gave 2 the
         // same colour. Lighting 2 therefore keeps red 0.3 and sets alpha 1, and 3 drops to alpha
         // 0.
         Light(c, 2, 3);
         c.trustShown = false;
         c.turning = PlayerRotation::SpeedType::Automatic;
       }},
      {"turn 1", saveJoytickTurn, PreferenceKeys::kTouchTurn, 0, 1,
       [](Controls& c) {
         Light(c, 3, 2);
         c.trustShown = true;
         c.turning = PlayerRotation::SpeedType::Manual;
       }},
      {"turn 7", saveJoytickTurn, PreferenceKeys::kTouchTurn, 0, 7, none},
      {"fire 0", saveFireType, PreferenceKeys::kFireType, 1, 0,
       [](Controls& c) {
         Light(c, 4, 5);
         c.fire = PlayerShoot::FireState::Automatic;
       }},
      {"fire 1", saveFireType, PreferenceKeys::kFireType, 0, 1,
       [](Controls& c) {
         Light(c, 5, 4);
         c.fire = PlayerShoot::FireState::Manual;
       }},
      {"fire 7", saveFireType, PreferenceKeys::kFireType, 1, 7, none},
      {"stick 0", saveJoystickType, PreferenceKeys::kTouchType, 1, 0, none},
      {"stick 7", saveJoystickType, PreferenceKeys::kTouchType, 1, 7, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Wiping the store keeps the rows independent. It has to come before SetInt, or the row's
    // starting value would be lost.
    Preferences::DeleteAll();
    settings->LoadKeys();
    Preferences::SetInt(c.key, c.before);
    // Lighting copies colours between partners, so without this the copies made by one row would
    // carry over into the next.
    for (size_t i = 0; i < images.size(); ++i) images[i]->color = Own(static_cast<int>(i));
    Activate();
    // Taken after the activation and before the choice, so a row lists just its differences and
    // none demands that nothing visible moves.
    Controls want = Read();
    c.change(want);
    c.save(*manager, c.selected);
    // An unknown value such as 7 is stored as it stands although it changes nothing on the screen.
    EXPECT_EQ(Preferences::GetInt(c.key), c.selected);
    ExpectSame(Read(), want);
  }
}

TEST_F(ControlManagerTest, UnknownFireTypeLeavesTheFireHighlightsClearedAtActivation) {
  holder->SetActive(true);
  manager->SaveFireType(7);
  // All six are lit again first, so an alpha of 0 afterwards can come only from the activation.
  for (auto* image : images) image->color = Own(1);
  Activate();
  EXPECT_EQ(images[4]->color.a, 0);
  EXPECT_EQ(images[5]->color.a, 0);
  EXPECT_EQ(shoot->state, PlayerShoot::FireState::Manual);
  EXPECT_EQ(images[3]->color.a, 1);  // the turning choice still lights its own
}

TEST_F(ControlManagerTest, ForcedGamepadLayoutHoldsUntilAGamepadComesAndGoes) {
  holder->SetActive(true);
  manager->SaveGamepadTurn(0);
  EXPECT_FALSE(touch->activeSelf());
  // With no pad connected the detector sees no change in these two seconds, and so does not undo
  // the forced layout.
  StepSeconds(2);
  EXPECT_FALSE(touch->activeSelf());
  GenericGamepad::ConnectController(1, "Pad");
  StepSeconds(1.05);
  EXPECT_FALSE(touch->activeSelf());
  GenericGamepad::DisconnectController(1);
  StepSeconds(1.05);
  EXPECT_TRUE(touch->activeSelf());
}

TEST_F(ControlManagerTest, MissingHighlightIsReportedNotReadPastTheEnd) {
  // Four entries still hold the turning pair, but the default fire choice needs 4 and 5, which are
  // now past the end.
  manager->buttonsAlphas.controlType.resize(4);
  holder->SetActive(true);
  bool logged = false;
  // The failed access does not reach the test as an exception. It shows up as a log entry, so the
  // log is searched.
  for (const auto& e : Log::Entries())
    logged = logged || e.text.find("out of range") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace

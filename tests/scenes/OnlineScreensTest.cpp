#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "online/Leaderboard.h"
#include "platform/app/EventPump.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "scenes/SceneHarness.h"

using namespace platform;
using namespace quorvel;

namespace {

// The online pieces of the menu as a player reaches them, with no backend installed: every
// request fails.
class OnlineScreensTest : public scenetest::SceneHarness {
 public:
  // A data folder per test: ctest runs them side by side.
  OnlineScreensTest()
      : SceneHarness(std::string("online-") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
    Load();
  }

  void PressKey(Key key, SDL_Scancode scancode, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    EventPump::Dispatch(e);       // the interface sees it first...
    Keyboard::SetKey(key, true);  // ...then the keyboard
    Step(1);
    Keyboard::SetKey(key, false);
    Step(1);
  }
  // Finds hidden objects too.
  GameObject& Any(std::string_view name) {
    for (const auto& o : scene().objects())
      if (o->name == name) return *o;
    throw std::runtime_error("no object " + std::string(name));
  }
  bool Shown(std::string_view name) { return Any(name).activeInHierarchy(); }
  InputField& NameField() { return *Find("Name Input Field")->GetComponent<InputField>(); }
};

TEST_F(OnlineScreensTest, AccountOpensTheSetUpAreaOverTheMenuAndBackReturns) {
  OpenPage("ACCOUNT");
  Tap("Account Button");
  EXPECT_TRUE(Shown("Set Up"));
  EXPECT_FALSE(Shown("Main Menu"));
  EXPECT_TRUE(Shown("Create Canvas"));
  EXPECT_FALSE(Shown("Log In Canvas"));
  StepSeconds(0.5);
  EXPECT_EQ(Find("Create Canvas")->GetComponent<CanvasGroup>()->alpha, 1.0f);

  Tap("Pick Log In Button");
  EXPECT_TRUE(Shown("Log In Canvas"));
  EXPECT_FALSE(Shown("Create Canvas"));
  EXPECT_NE(Find("Zelk Text")->GetComponent<Text>()->text.find("RESTORE"), std::string::npos);
  Tap("Pick Reset Button");
  EXPECT_TRUE(Shown("Reset Canvas"));

  Tap("Set Up Back Button");
  EXPECT_FALSE(Shown("Set Up"));
  EXPECT_TRUE(Shown("Main Menu"));
  OpenPage("RANKS");
  EXPECT_TRUE(Shown("Leaderboard Panel"));
  EXPECT_TRUE(Shown("Name Panel"));
}

TEST_F(OnlineScreensTest, WithoutABackendTheBoardSaysFailedAndNothingBreaks) {
  StepSeconds(1.5);
  EXPECT_EQ(Any("Update Status").GetComponent<Text>()->text, Leaderboard::kFailedStatus);
  EXPECT_EQ(Any("Connect Status").GetComponent<Text>()->text, Leaderboard::kFailedStatus);
  EXPECT_EQ(Log::Count(Leaderboard::kSessionFailedLog), 1);
  EXPECT_EQ(Log::CountLevel(LogLevel::Error), 0);
}

// Paused with the menu up, the name field takes "w", a space and an Escape: none of them steers,
// fires or resumes the game, and the Escape only ends the typing. The next Escape resumes.
TEST_F(OnlineScreensTest, KeysTypedIntoTheNameFieldStayOutOfTheGame) {
  Tap("Start Button");
  StepSeconds(1);
  PressKey(Key::Escape, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  ASSERT_EQ(GameManager::Instance->GetGameState(), GameManager::GameState::Paused);
  StepSeconds(1);

  OpenPage("RANKS");
  Tap("Name Input Field");
  ASSERT_TRUE(NameField().isFocused());
  Keyboard::SetKey(Key::W, true);
  scene().System<EventSystem>().TextInput("w ");
  Keyboard::SetKey(Key::Space, true);
  Step(2);
  EXPECT_EQ(GenericGamepad::leftStick(), Vector2{});
  EXPECT_FALSE(GenericGamepad::IsPressed(GamepadButton::West));
  Keyboard::SetKey(Key::W, false);
  Keyboard::SetKey(Key::Space, false);

  PressKey(Key::Escape, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  EXPECT_FALSE(NameField().isFocused());
  EXPECT_EQ(NameField().text(), "w ");
  EXPECT_EQ(GameManager::Instance->GetGameState(), GameManager::GameState::Paused);
  PressKey(Key::Escape, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  EXPECT_EQ(GameManager::Instance->GetGameState(), GameManager::GameState::Playing);
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/input/GenericGamepad.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MainGameScene.h"
#include "scenes/Scenes.h"
#include "services/Tags.h"
#include "support/InputFixture.h"

namespace scenetest {

// The real scenes, headless, with their own data folder, a 1920×1080 screen and a finger.
class SceneHarness : public testsupport::InputFixture {
 public:
  // The data folder is named after the fixture, the test and the process: ctest runs tests side
  // by side, and two tests of one fixture, or two checkouts testing at once, must not empty each
  // other's folder.
  explicit SceneHarness(const std::string& name) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::path(::testing::TempDir()) /
          ("quorvel-scene-" + name + "-" + (test ? test->name() : "none") + "-" +
           std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    platform::DataDirectory::Set(dir);
    platform::Preferences::Open(dir);
    platform::Canvas::SetScreenSize(1920, 1080);
    platform::Camera::SetScreenSize(1920, 1080);
    quorvel::RegisterScenes(engine);
  }
  ~SceneHarness() override {
    engine.Shutdown();
    platform::Preferences::Close();
    platform::DataDirectory::Set({});
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  void Load() {
    engine.LoadSceneNow(quorvel::kMainGameScene);
    Step(1);
  }
  platform::Scene& scene() { return *engine.activeScene(); }
  platform::GameObject* Find(const std::string& name) { return scene().Find(name); }

  // Taps the middle of an active interface element, through the event system.
  void Tap(const std::string& name) {
    platform::GameObject* o = Find(name);
    ASSERT_NE(o, nullptr) << name << " is not on screen";
    auto* rt = o->GetComponent<platform::RectTransform>();
    ASSERT_NE(rt, nullptr) << name;
    platform::RectF r = rt->screenRect();
    scene().System<platform::EventSystem>().Tap({r.x + r.w / 2, r.y + r.h / 2});
    Step(1);
  }

  // A rock dropped right onto the ship.
  void RamShip() {
    platform::GameObject* ship = scene().FindWithTag(quorvel::Tags::kPlayer);
    ASSERT_NE(ship, nullptr);
    platform::GameObject& rock = scene().CreateObject("Test Rock");
    rock.tag = std::string(quorvel::Tags::kHazard);
    rock.transform().SetPosition(ship->transform().position());
    rock.AddComponent<platform::Rigidbody2D>();
    rock.AddComponent<platform::CircleCollider2D>().SetTrigger(true);
    Step(4);
    platform::Destroy(rock);
  }

  // Taps a page header of the main menu ("PLAY", "SETTINGS", "SHOP"...) and lets the pages
  // come to rest.
  void OpenPage(const std::string& header) {
    Tap("Header " + header);
    for (int i = 0; i < 40; ++i) Step(1);
  }

  [[nodiscard]] std::string SaveFileText() const {
    std::ifstream in(dir / "Quorvel.Dummies");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::filesystem::path dir;
};

}  // namespace scenetest

#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace menus_test {

// An engine with its own data folder and settings, and the two scenes the intros load
// registered as empty scenes that note the frame they were built in.
class MenuFixture : public testsupport::EngineFixture {
 public:
  struct Load {
    std::string scene;
    std::uint64_t frame;
  };

  MenuFixture() {
    platform::Log::SetEcho(false);
    platform::DataDirectory::Set(data.path());
    platform::Preferences::Open(data.path());
    platform::Time::SetTimeScale(1);
    for (const char* name : {"Quorvel", "MainGame"})
      engine.RegisterScene(name, [this, name](platform::Scene&) {
        loads.push_back({name, platform::Time::frameCount()});
      });
  }
  void TearDown() override {
    EngineFixture::TearDown();
    platform::Preferences::Close();
    platform::DataDirectory::Set({});
    platform::Time::SetTimeScale(1);
    platform::Log::SetEcho(true);
  }

  // A full-screen curtain image of the given colour in a fresh canvas.
  platform::Image& Curtain(platform::Color color) {
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Curtains");
    return platform::UiFactory::CreateImage(*scene, "Curtain", &canvas.transform(), {1920, 1080},
                                            color);
  }

  // Steps frames until a scene load was noted or `limit` seconds passed; the seconds it took.
  double SecondsUntilLoad(double limit = 10) {
    double t = 0;
    while (loads.empty() && t < limit) {
      Step();
      t += kFrame;
    }
    return t;
  }

  storage_test::TempDir data;
  std::vector<Load> loads;
};

}  // namespace menus_test

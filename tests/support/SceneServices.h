#pragma once

#include <filesystem>

#include "platform/audio/Mixer.h"

namespace services_test {
class RecordingServices;
}

namespace testsupport {

// What the game's components reach beside the engine, set up for one test and put back after
// it: a mixer on the game clock, a quiet log, time at normal speed and, when asked, a data folder
// with its preferences and a game-services client that records every report.
class SceneServices {
 public:
  struct Options {
    std::filesystem::path data;  // empty: no data folder, no preferences
    bool recordServices = false;
  };
  explicit SceneServices(const Options& options);
  ~SceneServices();
  SceneServices(const SceneServices&) = delete;
  SceneServices& operator=(const SceneServices&) = delete;

  platform::Mixer mixer;
  services_test::RecordingServices* services = nullptr;  // when recordServices

 private:
  Options options_;
};

}  // namespace testsupport

#pragma once

#include "support/SoundProbe.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "assets/SoundNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/gameservices/GameServices.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/Text.h"
#include "run/BonusManager.h"
#include "run/ScoreManager.h"
#include "scenes/BossSetup.h"
#include "scenes/SceneKit.h"
#include "services/AudioAlchemist.h"
#include "services/ObjectPooler.h"
#include "services/RecordingServices.h"
#include "services/Spawner.h"
#include "services/TrophyManager.h"
#include "support/EngineFixture.h"
#include "support/SceneServices.h"

namespace bosstest {

// What the boss talks to: a pool of bare boss bullets (they stay where they are placed), the
// sound player with the boss's sounds, the score with its multiplier and the achievements with
// a recording client. A derived fixture calls Built() once its objects are made. Frames are 1/64 s,
// so the intervals used are whole numbers of frames.
class BossFixture : public testsupport::EngineFixture {
 public:
  static constexpr const char* kShot = "Boss Shot";

  BossFixture();
  // Ends the build the constructor began (a test fixture adds its own objects first) and runs
  // the first frame.
  void Built() {
    scene->EndBuild();
    Step(1);
  }
  // The active boss bullets, in pool order.
  [[nodiscard]] std::vector<platform::GameObject*> Shots() const {
    std::vector<platform::GameObject*> out;
    for (platform::Transform* t : shots->children())
      if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
    return out;
  }
  // Sends every active bullet back to the pool.
  void ClearShots() {
    for (platform::GameObject* o : Shots()) o->SetActive(false);
  }

  [[nodiscard]] static platform::AudioSource& Sound(std::string_view name) {
    return testsupport::SoundSource(name);
  }
  [[nodiscard]] static bool Playing(std::string_view name) { return Sound(name).isPlaying(); }
  static void Hush() { testsupport::HushSounds(); }

  storage_test::TempDir dir;
  testsupport::SceneServices env{{.data = dir.path(), .recordServices = true}};
  services_test::RecordingServices* services = env.services;
  quorvel::BonusManager* bonus = nullptr;
  quorvel::ScoreManager* score = nullptr;
  platform::Transform* shots = nullptr;
  quorvel::ObjectPooler* pooler = nullptr;

 private:
  static quorvel::Sounds Entry(std::string_view name) { return testsupport::ToneEntry(name); }
};

}  // namespace bosstest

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
#include "services/AudioAlchemist.h"
#include "services/ObjectPooler.h"
#include "services/RecordingServices.h"
#include "services/Spawner.h"
#include "services/TrophyManager.h"
#include "support/EngineFixture.h"

namespace bosstest {

// What the boss talks to: a pool of bare boss bullets (they stay where they are placed), the
// sound player with the boss's sounds, the score with its multiplier and the achievements with
// a recording client. A derived fixture calls Built() once its objects are made. Frames are 1/64 s,
// so the intervals used are whole numbers of frames.
class BossFixture : public testsupport::EngineFixture {
 public:
  static constexpr const char* kShot = "Boss Shot";

  BossFixture() {
    namespace N = quorvel::SoundNames;
    mixer.FollowGameClock();
    platform::Mixer::Install(&mixer);
    platform::Log::SetEcho(false);
    platform::Time::SetTimeScale(1);
    platform::DataDirectory::Set(dir.path());
    platform::Preferences::Open(dir.path());
    auto recorder = std::make_unique<services_test::RecordingServices>();
    services = recorder.get();
    platform::GameServices::Install(std::move(recorder));
    engine.RegisterTemplate(kShot, [](platform::GameObject&) {});
    // Built like a scene: the components wake once their fields are set (see Built).
    scene->BeginBuild();

    auto& audio = scene->CreateObject("AudioAlchemist").AddComponent<quorvel::AudioAlchemist>();
    audio.soundSubjects = {
        {"Boss", {Entry(N::kBossShoot), Entry(N::kBossExplosion)}},
        {std::string(quorvel::SoundGroups::kBossScream),
         {Entry(N::kBossScream1), Entry(N::kBossScream2), Entry(N::kBossScream3)}}};

    bonus = &scene->CreateObject("Bonus").AddComponent<quorvel::BonusManager>();
    score = &scene->CreateObject("Score").AddComponent<quorvel::ScoreManager>();
    score->bonus = bonus;
    score->scoreText = &scene->CreateObject("Score Text").AddComponent<platform::Text>();
    score->scoreEffector = &scene->CreateObject("Gain Text").AddComponent<platform::Text>();
    score->currentThreshold = 1 << 30;  // no extra lives
    score->bossOneUnlocked = true;      // and no boss of the score keeper's
    scene->CreateObject("Trophies").AddComponent<quorvel::TrophyManager>();

    platform::GameObject& pool = scene->CreateObject("Pool");
    pooler = &pool.AddComponent<quorvel::ObjectPooler>();
    pool.AddComponent<quorvel::Spawner>();
    shots = &scene->CreateObject("Shots").transform();
    quorvel::PoolInfo info;
    info.type = quorvel::PoolObjectType::Boss_Bullets;
    info.amount = 64;
    info.template_ = kShot;
    info.container = shots;
    pooler->poolGroups.push_back({"Boss Bullets", {info}});
  }
  // Ends the build the constructor began (a test fixture adds its own objects first) and runs
  // the first frame.
  void Built() {
    scene->EndBuild();
    Step(1);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    platform::Mixer::Install(nullptr);
    platform::Preferences::Close();
    platform::GameServices::Reset();
    platform::DataDirectory::Set({});
    platform::Time::SetTimeScale(1);
    platform::Log::SetEcho(true);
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

  platform::Mixer mixer;
  storage_test::TempDir dir;
  services_test::RecordingServices* services = nullptr;
  quorvel::BonusManager* bonus = nullptr;
  quorvel::ScoreManager* score = nullptr;
  platform::Transform* shots = nullptr;
  quorvel::ObjectPooler* pooler = nullptr;

 private:
  static quorvel::Sounds Entry(std::string_view name) { return testsupport::ToneEntry(name); }
};

}  // namespace bosstest

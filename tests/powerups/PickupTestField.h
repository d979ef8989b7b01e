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
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SaveManager.h"
#include "run/BonusManager.h"
#include "run/PlayerShoot.h"
#include "run/ScoreManager.h"
#include "services/AudioAlchemist.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"
#include "services/Tags.h"
#include "support/EngineFixture.h"

namespace pickuptest {

// The run services a pick-up or a destroyed hazard reaches: score, bonus, profile and the sound
// player (with one-second tones under the game's names), a pool with a spawner, and a ship far
// off the field that tests move onto what it should take. Pool entries are added before Open().
class PickupTestField : public testsupport::EngineFixture {
 public:
  PickupTestField() {
    mixer.FollowGameClock();
    platform::Mixer::Install(&mixer);
    platform::Log::SetEcho(false);
    platform::Time::SetTimeScale(1);
    using platform::GameObject;
    namespace N = quorvel::SoundNames;
    namespace G = quorvel::SoundGroups;

    scene->BeginBuild();
    auto& audio = scene->CreateObject("AudioAlchemist").AddComponent<quorvel::AudioAlchemist>();
    audio.soundSubjects = {
        {std::string(G::kStars), {Entry(N::kStar1), Entry(N::kStar2), Entry(N::kStar3)}},
        {std::string(G::kPowerUps),
         {Entry(N::kBonus), Entry(N::kDoubleShoot), Entry(N::kSeismic), Entry(N::kSingularity),
          Entry(N::kSingularityShoot)}},
        {std::string(G::kUfos),
         {Entry(N::kUfoShoot), Entry(N::kUfoExplosion), Entry(N::kUfoHyperspaceJump),
          Entry(N::kPortalerHyperSpace)}},
    };
    profile = &scene->CreateObject("Profile").AddComponent<quorvel::SaveManager>();

    GameObject& bonusObject = scene->CreateObject("Bonus");
    auto& burst = bonusObject.AddComponent<platform::ParticleSystem>();
    burst.playOnAwake = false;
    bonus = &bonusObject.AddComponent<quorvel::BonusManager>();
    bonus->ps = &burst;
    bonus->mementoText = &scene->CreateObject("Memento").AddComponent<platform::Text>();
    doubleHolder = &scene->CreateObject("DoubleHolder");
    doubleHolder->SetActive(false);
    doubleMeter = &scene->CreateObject("DoubleMeter").AddComponent<platform::Image>();
    bonus->doubleHolder = doubleHolder;
    bonus->doubleImg = doubleMeter;
    bonus->duration = 5;
    // The ship's gun, only for its shot type: kept on an inactive object, so it never runs.
    GameObject& gunObject = scene->CreateObject("Gun");
    gunObject.SetActive(false);
    gun = &gunObject.AddComponent<quorvel::PlayerShoot>();
    bonus->shoot = gun;

    score = &scene->CreateObject("Score").AddComponent<quorvel::ScoreManager>();
    score->bonus = bonus;
    score->saveManager = profile;
    score->scoreText = &scene->CreateObject("ScoreText").AddComponent<platform::Text>();
    score->scoreEffector = &scene->CreateObject("GainText").AddComponent<platform::Text>();
    score->fadeRoutine = 1;
    score->currentThreshold = 1 << 30;  // no extra lives in these tests

    GameObject& pool = scene->CreateObject("Object Pooler");
    pooler = &pool.AddComponent<quorvel::ObjectPooler>();
    pool.AddComponent<quorvel::Spawner>();
    scene->EndBuild();

    ship = &scene->CreateObject("Player");
    ship->tag = std::string(quorvel::Tags::kPlayer);
    ship->transform().SetPosition(kFarAway);
    ship->AddComponent<platform::Rigidbody2D>();
    auto& hull = ship->AddComponent<platform::CircleCollider2D>();
    hull.SetRadius(0.42f);
    hull.SetTrigger(true);
    spot = &scene->CreateObject("Spot").transform();
  }
  ~PickupTestField() override {
    platform::Mixer::Install(nullptr);
    platform::Time::SetTimeScale(1);
    platform::Log::SetEcho(true);
  }

  static constexpr platform::Vector3 kFarAway{200, 200, 0};

  // One pool entry, under its own container.
  void AddPool(quorvel::PoolObjectType type, const std::string& templateName, int amount,
               const std::string& group = "Pick-ups") {
    quorvel::PoolInfo info;
    info.objectName = templateName;
    info.type = type;
    info.amount = amount;
    info.template_ = templateName;
    info.container = &scene->CreateObject(templateName + " Pool").transform();
    for (auto& g : pooler->poolGroups) {
      if (g.groupName == group) {
        g.poolInfo.push_back(info);
        return;
      }
    }
    pooler->poolGroups.push_back({group, {info}});
  }
  // The first frame: the pool fills.
  void Open() { Step(1); }

  platform::GameObject& Spawn(quorvel::PoolObjectType type, platform::Vector3 at,
                              float degrees = 0) {
    spot->SetPositionAndRotation(at, degrees);
    platform::GameObject* o = quorvel::Spawner::Instance->SpawnFromCertainPosition(type, *spot);
    if (!o) throw std::runtime_error("nothing to spawn");
    return *o;
  }
  // Moves the ship onto `at` and steps until `taken` says so (a few frames at most, for the
  // physics step to come), returning the frames it took.
  template <class Pred>
  int Touch(platform::Vector3 at, Pred taken) {
    ship->transform().SetPosition(at);
    for (int frames = 1; frames <= 4; ++frames) {
      Step(1);
      if (taken()) return frames;
    }
    ADD_FAILURE() << "no contact";
    return 0;
  }
  void ShipAway() { ship->transform().SetPosition(kFarAway); }

  // The source of one of the player's sound entries.
  [[nodiscard]] static platform::AudioSource& Sound(std::string_view name) {
    return testsupport::SoundSource(name);
  }
  [[nodiscard]] static bool AnyStarSound() {
    namespace N = quorvel::SoundNames;
    return Sound(N::kStar1).isPlaying() || Sound(N::kStar2).isPlaying() ||
           Sound(N::kStar3).isPlaying();
  }
  // Idle copies listed under the kind.
  [[nodiscard]] int Idle(quorvel::PoolObjectType type) const {
    for (auto& g : pooler->poolGroups)
      for (auto& info : g.poolInfo)
        if (info.type == type) return static_cast<int>(info.pool.size());
    return -1;
  }

  static quorvel::Sounds Entry(std::string_view name) { return testsupport::ToneEntry(name); }

  platform::Mixer mixer;
  quorvel::SaveManager* profile = nullptr;
  quorvel::BonusManager* bonus = nullptr;
  quorvel::ScoreManager* score = nullptr;
  quorvel::ObjectPooler* pooler = nullptr;
  platform::GameObject* doubleHolder = nullptr;
  platform::Image* doubleMeter = nullptr;
  quorvel::PlayerShoot* gun = nullptr;
  platform::GameObject* ship = nullptr;
  platform::Transform* spot = nullptr;
};

}  // namespace pickuptest

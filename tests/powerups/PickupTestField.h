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
#include "scenes/SceneKit.h"
#include "services/AudioAlchemist.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"
#include "services/Tags.h"
#include "support/EngineFixture.h"
#include "support/SceneServices.h"

namespace pickuptest {

// The run services a pick-up or a destroyed hazard reaches: score, bonus, profile and the sound
// player (with one-second tones under the game's names), a pool with a spawner, and a ship far
// off the field that tests move onto what it should take. Pool entries are added before Open().
class PickupTestField : public testsupport::EngineFixture {
 public:
  PickupTestField();

  static constexpr platform::Vector3 kFarAway{200, 200, 0};

  // One pool entry, under its own container, in the named group.
  void AddPool(quorvel::PoolObjectType type, const std::string& templateName, int amount,
               const std::string& group = "Pick-ups");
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

  testsupport::SceneServices env{{}};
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

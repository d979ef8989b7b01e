#pragma once

#include "support/SoundProbe.h"

#include <climits>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/GameShapes.h"
#include "assets/SoundNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Mixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/Text.h"
#include "progress/PreferenceKeys.h"
#include "run/BonusManager.h"
#include "run/ScoreManager.h"
#include "scenes/HazardSetup.h"
#include "scenes/MainGameScene.h"
#include "scenes/SceneKit.h"
#include "services/AudioAlchemist.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"
#include "services/Tags.h"
#include "support/EngineFixture.h"
#include "support/SceneServices.h"

namespace hazardtest {

// Chance on a script: queued values come out in order; an empty queue, or a range that yields
// its lower bound anyway, gives the lower bound. Every draw is written down with its bounds.
class ScriptedRandom : public platform::RandomSource {
 public:
  struct Draw {
    bool isFloat;
    float lo, hi;
  };
  std::deque<int> ints;
  std::deque<float> floats;
  std::vector<Draw> draws;

  int RangeInt(int lo, int hi) override {
    draws.push_back({false, static_cast<float>(lo), static_cast<float>(hi)});
    if (hi <= lo || ints.empty()) return lo;
    const int v = ints.front();
    ints.pop_front();
    return v;
  }
  float RangeFloat(float lo, float hi) override {
    draws.push_back({true, lo, hi});
    if (floats.empty()) return lo;
    const float v = floats.front();
    floats.pop_front();
    return v;
  }
};

// Installs a scripted source for its lifetime.
struct ScriptedDice {
  ScriptedRandom source;
  ScriptedDice() { platform::Random::SetSource(&source); }
  ~ScriptedDice() { platform::Random::SetSource(nullptr); }
  ScriptedDice(const ScriptedDice&) = delete;
  ScriptedDice& operator=(const ScriptedDice&) = delete;
};

inline constexpr const char* kTestStarTemplate = "Test Star";

// A play field for the hazards: a camera with its shake, the sound player with the hazard
// sounds, the score and its multiplier, and the pool with the real rock templates, the ship's
// bullets and a stand-in star. Frames are one 0.02 s physics step each.
class HazardFixture : public testsupport::EngineFixture {
 public:
  static constexpr double kStep = 0.02;

  HazardFixture();

  void Physics(int frames = 1) { Step(frames, kStep); }

  // An object of the kind from the pool, placed and switched on.
  platform::GameObject& Spawn(quorvel::PoolObjectType type, platform::Vector2 at) {
    place->SetPosition(at);
    platform::GameObject* o = quorvel::Spawner::Instance->SpawnFromCertainPosition(type, *place);
    if (!o) throw std::runtime_error("nothing to spawn");
    return *o;
  }
  // A body with a trigger circle and a tag: a stand-in bullet, black hole or hyperspace
  // collider that stays where it is put.
  platform::GameObject& Toucher(std::string_view tag, platform::Vector2 at, float radius = 0.14f) {
    platform::GameObject& o = scene->CreateObject(std::string(tag) + " Toucher");
    o.tag = std::string(tag);
    o.transform().SetPosition(at);
    o.AddComponent<platform::Rigidbody2D>();
    auto& c = o.AddComponent<platform::CircleCollider2D>();
    c.SetRadius(radius);
    c.SetTrigger(true);
    return o;
  }

  // Active copies of a pool's entry (whatever their kind was named at the spawn).
  [[nodiscard]] int Active(quorvel::PoolObjectType type) const {
    const platform::Transform* container = Container(type);
    int n = 0;
    for (platform::Transform* t : container->children()) n += t->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  [[nodiscard]] std::vector<platform::GameObject*> ActiveObjects(
      quorvel::PoolObjectType type) const {
    std::vector<platform::GameObject*> out;
    for (platform::Transform* t : Container(type)->children())
      if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
    return out;
  }
  [[nodiscard]] const quorvel::PoolInfo& Pool(quorvel::PoolObjectType type) const {
    for (const auto& g : pooler->poolGroups)
      for (const auto& info : g.poolInfo)
        if (info.type == type) return info;
    throw std::runtime_error("no pool");
  }
  [[nodiscard]] const platform::Transform* Container(quorvel::PoolObjectType type) const {
    return Pool(type).container.get();
  }

  // The source of a sound entry; Playing() tells whether it sounds now.
  [[nodiscard]] static platform::AudioSource& Sound(std::string_view name) {
    return testsupport::SoundSource(name);
  }
  [[nodiscard]] static bool Playing(std::string_view name) { return Sound(name).isPlaying(); }
  static void Hush() { testsupport::HushSounds(); }

  storage_test::TempDir dir;
  testsupport::SceneServices env{{.data = dir.path()}};
  platform::GameObject* camera = nullptr;
  platform::CameraShake* shake = nullptr;
  quorvel::ObjectPooler* pooler = nullptr;
  quorvel::ScoreManager* score = nullptr;
  quorvel::BonusManager* bonus = nullptr;
  platform::Transform* place = nullptr;

 private:
  static quorvel::Sounds Entry(std::string_view name) { return testsupport::ToneEntry(name); }

  void BuildField();
};

}  // namespace hazardtest

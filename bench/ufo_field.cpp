// A late-game share of the field, headless: 30 UFOs of the six kinds moving, teleporting,
// jumping and bursting, firing on top of 300 enemy bullets kept in flight, 100 spinning stars,
// and one UFO destroyed (explosion, shake, drop) and sent back in every 20 frames. Update and
// physics only; no render.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "AllocationCounter.h"
#include "hazards/BulletTrajectory.h"
#include "hazards/UfosHealth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "powerups/Star.h"
#include "progress/SaveManager.h"
#include "run/BonusManager.h"
#include "run/PlayerShoot.h"
#include "run/ScoreManager.h"
#include "scenes/AudioSetup.h"
#include "scenes/HazardSetup.h"
#include "scenes/UfoSetup.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"
#include "services/Tags.h"

using namespace platform;
using namespace quorvel;

namespace {

// The run's keepers that destructions and pick-ups reach, wired as the game wires them.
void BuildRunServices(Scene& s) {
  CreateAudioAlchemist(s);
  auto& profile = s.CreateObject("Save Manager").AddComponent<SaveManager>();
  GameObject& bonusObject = s.CreateObject("Bonus");
  auto& burst = bonusObject.AddComponent<ParticleSystem>();
  burst.playOnAwake = false;
  auto& bonus = bonusObject.AddComponent<BonusManager>();
  bonus.ps = &burst;
  bonus.mementoText = &s.CreateObject("Memento").AddComponent<Text>();
  GameObject& holder = s.CreateObject("Double Holder");
  bonus.doubleHolder = &holder;
  bonus.doubleImg = &s.CreateObject("Double Meter").AddComponent<Image>();
  GameObject& gun = s.CreateObject("Gun");
  gun.SetActive(false);
  bonus.shoot = &gun.AddComponent<PlayerShoot>();
  bonus.duration = 5;
  auto& score = s.CreateObject("Score").AddComponent<ScoreManager>();
  score.bonus = &bonus;
  score.saveManager = &profile;
  score.scoreText = &s.CreateObject("Score Text").AddComponent<Text>();
  score.scoreEffector = &s.CreateObject("Gain Text").AddComponent<Text>();
  score.fadeRoutine = 1;
  score.currentThreshold = 1 << 30;
  score.bossOneUnlocked = true;
}

void BM_UfoField(benchmark::State& state) {
  Log::SetEcho(false);
  auto dir = std::filesystem::temp_directory_path() / "quorvel-bench-ufos";
  std::filesystem::remove_all(dir);
  DataDirectory::Set(dir);
  Preferences::Open(dir);
  {
    Engine engine;
    RegisterUfoTemplates(engine);
    RegisterPickupTemplates(engine);
    Scene& s = engine.LoadEmptyScene("Bench");
    s.BeginBuild();
    GameObject& cam = s.CreateObject("Main Camera");
    cam.tag = Camera::kMainCameraTag;
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>().orthographicSize = 8.5f;
    AddCameraShake(cam);
    BuildRunServices(s);
    GameObject& poolObject = s.CreateObject("Object Pooler");
    auto& pooler = poolObject.AddComponent<ObjectPooler>();
    poolObject.AddComponent<Spawner>();
    AddUfoPools(s, pooler);
    AddPickupPools(s, pooler);
    GameObject& ship = s.CreateObject("Player");
    ship.tag = std::string(Tags::kPlayer);
    ship.AddComponent<Rigidbody2D>();
    ship.AddComponent<CircleCollider2D>().SetTrigger(true);
    GameObject& muzzle = s.CreateObject("Bench Muzzle");
    s.EndBuild();
    engine.Tick(1.0 / 60);  // the pool fills

    auto place = [&] {
      muzzle.transform().SetPositionAndRotation(
          {Random::Range(-13.0f, 13.0f), Random::Range(-7.0f, 7.0f), 0},
          Random::Range(0.0f, 360.0f));
      return std::ref(muzzle.transform());
    };
    const PoolObjectType kinds[] = {PoolObjectType::Ufo,      PoolObjectType::Seeker,
                                    PoolObjectType::Portaler, PoolObjectType::Burger,
                                    PoolObjectType::Brutaler, PoolObjectType::Bonusser};
    std::vector<UfosHealth*> ufos;
    for (int i = 0; i < 30; ++i) {
      GameObject* u = Spawner::Instance->SpawnFromCertainPosition(kinds[i % 6], place());
      ufos.push_back(u->GetComponent<UfosHealth>());
    }
    const PoolObjectType bullets[] = {PoolObjectType::Ufo_Bullets, PoolObjectType::Portaler_Bullets,
                                      PoolObjectType::Burger_Bullets};
    // In flight: copies made less copies idle.
    auto out = [&](PoolObjectType type) {
      for (auto& g : pooler.poolGroups)
        for (auto& info : g.poolInfo)
          if (info.type == type)
            return info.container->childCount() - static_cast<int>(info.pool.size());
      return 0;
    };
    // Bullets that hit a UFO go back: keep 300 of ours flying (the UFOs' own come on top), and
    // 100 stars waiting.
    auto topUp = [&] {
      int flying = out(bullets[0]) + out(bullets[1]) + out(bullets[2]);
      for (int i = 0; flying < 300; ++i, ++flying) {
        GameObject* b = Spawner::Instance->SpawnFromCertainPosition(bullets[i % 3], place());
        b->GetComponent<BulletTrajectory>()->hideBullet = 1e9f;
      }
      for (int n = out(PoolObjectType::Yellow_Stars); n < 100; ++n) {
        // Inside the ship's circuit, so it takes a star only on its way to a drop.
        muzzle.transform().SetPosition({Random::Range(-6.0f, 6.0f), Random::Range(-3.0f, 3.0f), 0});
        GameObject* star = Spawner::Instance->SpawnFromCertainPosition(PoolObjectType::Yellow_Stars,
                                                                       muzzle.transform());
        star->GetComponent<Star>()->starLifeTime = 1e9f;
      }
    };

    long long frame = 0;
    size_t next = 0;
    auto tick = [&] {
      ++frame;
      // The ship circles the field, and flies to a dropped pick-up to take it.
      Vector3 at{10 * std::cos(frame * 0.01f), 6 * std::sin(frame * 0.01f), 0};
      for (PoolObjectType drop : {PoolObjectType::Bonus_Star, PoolObjectType::Double_Shoots})
        for (auto& g : pooler.poolGroups)
          for (auto& info : g.poolInfo)
            if (info.type == drop)
              for (Transform* t : info.container->children())
                if (t->gameObject().activeSelf() &&
                    t->gameObject().GetComponent<Collider2D>()->enabled())
                  at = t->position();
      ship.transform().SetPosition(at);
      if (frame % 20 == 0) {
        UfosHealth* u = ufos[next];
        next = (next + 1) % ufos.size();
        if (u->gameObject().activeSelf()) {
          u->DestroyedByCharge();
        } else {
          Spawner::Instance->SpawnFromCertainPosition(u->type, place());
        }
      }
      topUp();
      engine.Tick(1.0 / 60);
    };
    // Every cycle run, and every pool at its working size: the bullets' pools grow for about
    // 40 s before they settle.
    auto copies = [&] {
      int n = 0;
      for (auto& g : pooler.poolGroups)
        for (auto& info : g.poolInfo) n += info.container->childCount();
      return n;
    };
    for (int i = 0; i < 3600; ++i) tick();
    const int copiesBefore = copies();
    long long allocBefore = benchsupport::gAllocations.load();
    long long frames = 0;
    // A rare burst can still take a bullet pool past its highest count so far, and the pool
    // makes copies: the frames where no pool grew are counted apart.
    long long steadyFrames = 0, steadyAllocs = 0;
    int copiesNow = copiesBefore;
    for (auto _ : state) {
      const long long before = benchsupport::gAllocations.load();
      tick();
      ++frames;
      const int copiesAfter = copies();
      if (copiesAfter == copiesNow) {
        ++steadyFrames;
        steadyAllocs += benchsupport::gAllocations.load() - before;
      }
      copiesNow = copiesAfter;
    }
    long long allocs = benchsupport::gAllocations.load() - allocBefore;
    state.counters["allocs_per_steady_frame"] =
        static_cast<double>(steadyAllocs) / static_cast<double>(std::max(1LL, steadyFrames));
    state.counters["bullets"] = out(bullets[0]) + out(bullets[1]) + out(bullets[2]);
    state.counters["stars"] = out(PoolObjectType::Yellow_Stars);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    // Copies the pools made while timed: 0 when the field was steady.
    state.counters["pool_growth"] = copies() - copiesBefore;
    engine.Shutdown();
  }
  Preferences::Close();
  DataDirectory::Set({});
}

}  // namespace

BENCHMARK(BM_UfoField)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

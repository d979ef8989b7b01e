// The late game: "MainGame" with a run under way at 150,000 points, so every challenge of the
// wave machine is open, and the field held at about 150 hazards (rocks of every kind, one in ten
// a UFO), 300 ship bullets and 100 stars, with a hazard blown up every fourth frame (explosion,
// split or drop, score, sound, shake) besides what the bullets bring down of the waves' own
// hazards, and the wave check running. A seismic ring is always growing somewhere, out to 3
// units (it destroys what it reaches; the scene's own ring clears the whole field at once, a
// burst of explosions rather than a steady frame), and a black hole is always open (it pulls
// and swallows rocks). The ship cannot die; it takes the stars it meets and flies to each bonus
// star and double shot to take it, as a player would. A frame is update
// + physics (nothing is drawn); the driver's top-ups between frames are neither timed nor counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "hazards/AsteroidHealth.h"
#include "hazards/BulletTrajectory.h"
#include "hazards/Health.h"
#include "hazards/UfosHealth.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "powerups/Charge.h"
#include "powerups/DoubleShootPowerUp.h"
#include "powerups/SeismicChargeDeploy.h"
#include "powerups/Singularity.h"
#include "powerups/StarBonus.h"
#include "run/PlayerCollider.h"
#include "run/ScoreManager.h"
#include "scenes/HazardSetup.h"
#include "scenes/MainGameScene.h"
#include "scenes/Scenes.h"
#include "scenes/UfoSetup.h"
#include "services/ObjectPooler.h"
#include "services/Spawner.h"

using namespace platform;
using namespace quorvel;

namespace {

constexpr int kHazards = 150;
constexpr int kBullets = 300;
constexpr int kStars = 100;
constexpr int kBlastEvery = 4;  // frames
constexpr int kTough = 1000000;
constexpr double kFrame = 1.0 / 60;
constexpr float kRingReach = 3;  // the bench ring's largest radius

// The copies of every pool entry of the given groups (with their health, if any), gathered
// again whenever a pool grew.
struct Copies {
  struct Copy {
    GameObject* object;
    Health* health;
    Collider2D* pickup;  // a bonus star's or a double shot's, which wait for the ship
  };
  std::vector<std::string> groups;
  std::vector<Copy> objects;
  int seen = -1;

  void Refresh() {
    int total = 0;
    for (const PoolGroups& g : ObjectPooler::Instance->poolGroups)
      for (const PoolInfo& info : g.poolInfo)
        if (Wanted(g)) total += info.container->childCount();
    if (total == seen) return;
    seen = total;
    objects.clear();
    for (const PoolGroups& g : ObjectPooler::Instance->poolGroups)
      if (Wanted(g))
        for (const PoolInfo& info : g.poolInfo)
          for (Transform* t : info.container->children())
            objects.push_back({&t->gameObject(), t->gameObject().GetComponent<Health>(),
                               PickupCollider(t->gameObject())});
  }
  static Collider2D* PickupCollider(GameObject& o) {
    if (auto* bonus = o.GetComponent<StarBonus>()) return &*bonus->col;
    if (auto* twice = o.GetComponent<DoubleShootPowerUp>()) return &*twice->col;
    return nullptr;
  }
  [[nodiscard]] bool Wanted(const PoolGroups& g) const {
    for (const std::string& name : groups)
      if (g.groupName == name) return true;
    return false;
  }
};

class Field {
 public:
  Field(Scene& scene, Transform& ship)
      : muzzle_(scene.CreateObject("Bench Muzzle").transform()), ship_(ship) {
    hazards_.groups = {"Hazards", kUfosPoolGroup};
    stars_.groups = {kPickupsPoolGroup};
    bullets_.groups = {"Player"};
  }

  // Hazards alive (not dying) at the last drive.
  [[nodiscard]] int liveHazards() const { return live_; }
  // Hazards destroyed in the last 1.2 s, waiting for their return.
  [[nodiscard]] int dyingHazards() const { return dying_; }

  // Before each frame: top the field up, and blow one hazard up every few frames.
  void Drive(long long frame) {
    hazards_.Refresh();
    stars_.Refresh();
    bullets_.Refresh();
    int live = 0, dying = 0;
    Health* victim = nullptr;
    const int pick = Random::Range(0, kHazards);
    for (auto [o, h, pickup] : hazards_.objects) {
      if (!o->activeSelf()) continue;
      if (h && !h->col->enabled()) {  // dying: its explosion plays out
        ++dying;
        continue;
      }
      if (h && live == pick) victim = h;
      ++live;
    }
    live_ = live;
    dying_ = dying;
    for (int i = live; i < kHazards; ++i) Place(NextKind());
    if (victim && frame % kBlastEvery == 0) {
      if (auto* rock = dynamic_cast<AsteroidHealth*>(victim)) rock->DestroyedByCharge();
      if (auto* ufo = dynamic_cast<UfosHealth*>(victim)) ufo->DestroyedByCharge();
    }
    int stars = Count(stars_);
    for (; stars < kStars; ++stars) Place(PoolObjectType::Yellow_Stars);
    int bullets = Count(bullets_);
    for (; bullets < kBullets; ++bullets) Place(PoolObjectType::Player_Bullets);
    KeepRingGrowing();
    KeepHoleOpen();
    TakeAPickup();
  }

  // The ring's range at the last drive, for the report.
  [[nodiscard]] float ringRange() const { return ring_ ? ring_->range : 0; }

 private:
  // A late wave's mix: rocks of every kind, the red line most, and one hazard in ten a UFO of
  // one of the six kinds.
  static constexpr PoolObjectType kRocks[] = {
      PoolObjectType::Red_Asteroid,    PoolObjectType::Orange_Asteroid,
      PoolObjectType::Yellow_Asteroid, PoolObjectType::Hyper_Asteroid,
      PoolObjectType::Red_Asteroid,    PoolObjectType::Orange_Asteroid,
      PoolObjectType::Yellow_Asteroid, PoolObjectType::Ultra_Asteroids,
      PoolObjectType::Green_Asteroids, PoolObjectType::Blue_Asteroids};
  static constexpr PoolObjectType kUfos[] = {PoolObjectType::Ufo,      PoolObjectType::Seeker,
                                             PoolObjectType::Brutaler, PoolObjectType::Burger,
                                             PoolObjectType::Portaler, PoolObjectType::Bonusser};
  static constexpr int kUfoEvery = 10;

  [[nodiscard]] PoolObjectType NextKind() {
    const int n = next_++;
    if (n % kUfoEvery == kUfoEvery - 1) return kUfos[(n / kUfoEvery) % std::size(kUfos)];
    return kRocks[n % std::size(kRocks)];
  }

  static int Count(const Copies& copies) {
    int n = 0;
    for (const Copies::Copy& c : copies.objects) n += c.object->activeSelf() ? 1 : 0;
    return n;
  }
  void Place(PoolObjectType type) {
    muzzle_.SetPositionAndRotation({Random::Range(-14.0f, 14.0f), Random::Range(-8.0f, 8.0f), 0},
                                   Random::Range(0.0f, 360.0f));
    GameObject* o = Spawner::Instance->SpawnFromCertainPosition(type, muzzle_);
    if (!o) return;
    if (type == PoolObjectType::Player_Bullets)
      o->GetComponent<BulletTrajectory>()->hideBullet = 2.0f;
    // The driver's hazards shrug the bullets off (each hit still counts, sounds and stops its
    // bullet); they die only in the driver's blasts, so the field keeps its size.
    if (Health* h = o->GetComponent<Health>()) h->maximumHealth = h->health = kTough;
  }

  // A new charge skips its two-second pulse: its ring starts at once, as at the pulse's end.
  void KeepRingGrowing() {
    if (ring_ && ring_->gameObject().activeSelf()) return;
    muzzle_.SetPositionAndRotation({Random::Range(-10.0f, 10.0f), Random::Range(-5.0f, 5.0f), 0},
                                   0);
    GameObject* o = Spawner::Instance->SpawnFromCertainPosition(PoolObjectType::Charge, muzzle_);
    if (!o) return;
    auto* deploy = o->GetComponent<SeismicChargeDeploy>();
    deploy->StopAllRoutines();
    deploy->isScaling = false;
    o->transform().SetLocalScale({0.1f, 0.1f, 1});
    ring_ = o->GetComponent<Charge>();
    ring_->rangeMax = kRingReach * 2;
    ring_->fadeRange = kRingReach;
    ring_->SetEnabled(true);
  }
  void KeepHoleOpen() {
    if (hole_ && hole_->hole) return;
    muzzle_.SetPositionAndRotation({Random::Range(-10.0f, 10.0f), Random::Range(-5.0f, 5.0f), 0},
                                   0);
    GameObject* o =
        Spawner::Instance->SpawnFromCertainPosition(PoolObjectType::Singularity, muzzle_);
    if (o) hole_ = o->GetComponent<Singularity>();
  }

  // The ship flies to a waiting bonus star or double shot and takes it, as a player does: they
  // wait for the ship, and a field that left them would only pile them up.
  void TakeAPickup() {
    for (const Copies::Copy& c : stars_.objects)
      if (c.pickup && c.object->activeSelf() && c.pickup->enabled()) {
        ship_.SetPosition(c.object->transform().position());
        return;
      }
  }

  Transform& muzzle_;
  Transform& ship_;
  Charge* ring_ = nullptr;
  Singularity* hole_ = nullptr;
  int live_ = 0, dying_ = 0;
  Copies hazards_, stars_, bullets_;
  int next_ = 0;
};

// Copies made by every pool so far.
int PoolCopies() {
  int n = 0;
  for (const PoolGroups& g : ObjectPooler::Instance->poolGroups)
    for (const PoolInfo& info : g.poolInfo) n += info.container->childCount();
  return n;
}

void BM_LateGameField(benchmark::State& state) {
  Log::SetEcho(false);
  auto dir = std::filesystem::temp_directory_path() / "quorvel-bench-late-game";
  std::filesystem::remove_all(dir);
  DataDirectory::Set(dir);
  Preferences::Open(dir);
  Random::InitState(42);
  {
    Engine engine;
    RegisterScenes(engine);
    engine.LoadSceneNow(kMainGameScene);
    for (int i = 0; i < 10; ++i) engine.Tick(kFrame);
    Scene& scene = *engine.activeScene();
    scene.Find("Start Button")->GetComponent<Button>()->onClick.Invoke();
    // The ship flies on untouchable: a run that ends would end the benchmark's field. Its
    // contact handler looks at a stand-in shield that is always up (switching the handler off
    // is not enough: contacts reach components that are off), so the ship lives, takes stars
    // and pick-ups, and never dies.
    GameObject& standIn = scene.CreateObject("Bench Shield");
    Transform* ship = nullptr;
    for (PlayerCollider* c : scene.FindObjectsOfType<PlayerCollider>()) {
      c->shield = &standIn;
      ship = &c->transform();
    }
    ScoreManager::Instance->score = 150000;
    ScoreManager::Instance->bossOneUnlocked = true;  // the boss stays out of this field

    Field field(scene, *ship);
    long long frame = 0;
    // 50 s: every pool grown to what the field needs (they stop growing after about 40 s).
    for (int i = 0; i < 3000; ++i) {
      field.Drive(++frame);
      engine.Tick(kFrame);
    }
    const int copiesBefore = PoolCopies();
    // Only the frame is timed and counted, not the driver's top-ups.
    long long allocs = 0;
    long long frames = 0;
    // A frame where a pool went past its highest count so far makes copies: the frames where no
    // pool grew are counted apart.
    long long steadyFrames = 0, steadyAllocs = 0;
    for (auto _ : state) {
      field.Drive(++frame);
      const int copiesDriven = PoolCopies();
      const long long before = benchsupport::gAllocations.load();
      const auto start = std::chrono::steady_clock::now();
      engine.Tick(kFrame);
      const auto end = std::chrono::steady_clock::now();
      const long long made = benchsupport::gAllocations.load() - before;
      allocs += made;
      state.SetIterationTime(std::chrono::duration<double>(end - start).count());
      ++frames;
      if (PoolCopies() == copiesDriven) {
        ++steadyFrames;
        steadyAllocs += made;
      }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["allocs_per_steady_frame"] =
        static_cast<double>(steadyAllocs) / static_cast<double>(std::max(1LL, steadyFrames));
    // Copies the pools made while timed: 0 when the field was steady.
    state.counters["pool_growth"] = PoolCopies() - copiesBefore;
    int objects = 0;
    for (const auto& o : scene.objects()) objects += o->activeInHierarchy() ? 1 : 0;
    state.counters["active_objects"] = objects;
    state.counters["live_hazards"] = field.liveHazards();
    state.counters["dying_hazards"] = field.dyingHazards();
    state.counters["ring_range"] = field.ringRange();
    engine.Shutdown();
  }
  Preferences::Close();
  DataDirectory::Set({});
}

}  // namespace

BENCHMARK(BM_LateGameField)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

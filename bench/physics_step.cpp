// The physics step over a busy field: 150 dynamic sensor hazards drifting and spinning, and 300
// small fast sensor bullets crossing them, all wrapping at the field's edges (which teleports
// their bodies). Reports the cost of one 0.02 s step with its contact dispatch, the contacts
// handed out, and the heap allocations per step.
#include <benchmark/benchmark.h>

#include <random>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/internal/PhysicsWorld.h"

using namespace platform;

namespace {

constexpr float kHalfWidth = 15, kHalfHeight = 9;

// Counts the trigger contacts its object hears.
class HitCounter : public Component {
 public:
  long long* enters = nullptr;
  void OnTriggerEnter2D(Collider2D&) override { ++*enters; }
};

GameObject& Spawn(Scene& scene, const char* name, Vector2 pos, float radius, Vector2 velocity,
                  float spin) {
  GameObject& o = scene.CreateObject(name);
  o.transform().SetPosition(pos);
  auto& rb = o.AddComponent<Rigidbody2D>();
  auto& col = o.AddComponent<CircleCollider2D>();
  col.SetRadius(radius);
  col.SetTrigger(true);
  rb.SetVelocity(velocity);
  rb.SetAngularVelocity(spin);
  return o;
}

void Wrap(Transform& t) {
  Vector3 p = t.position();
  bool moved = false;
  if (p.x > kHalfWidth || p.x < -kHalfWidth) {
    p.x = p.x > 0 ? p.x - 2 * kHalfWidth : p.x + 2 * kHalfWidth;
    moved = true;
  }
  if (p.y > kHalfHeight || p.y < -kHalfHeight) {
    p.y = p.y > 0 ? p.y - 2 * kHalfHeight : p.y + 2 * kHalfHeight;
    moved = true;
  }
  if (moved) t.SetPosition(p);
}

void BM_PhysicsStep(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  Scene& scene = engine.LoadEmptyScene("Bench");
  std::mt19937 gen(7);
  std::uniform_real_distribution<float> x(-kHalfWidth, kHalfWidth), y(-kHalfHeight, kHalfHeight);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.4f, 0.9f);
  long long enters = 0;
  std::vector<Transform*> movers;
  for (int i = 0; i < 150; ++i) {
    GameObject& h = Spawn(scene, "Hazard", {x(gen), y(gen)}, size(gen),
                          Vector2{unit(gen), unit(gen)} * 2.0f, unit(gen) * 90);
    h.AddComponent<HitCounter>().enters = &enters;
    movers.push_back(&h.transform());
  }
  for (int i = 0; i < 300; ++i) {
    Vector2 dir = Vector2{unit(gen), unit(gen)}.normalized();
    if (dir == Vector2::zero()) dir = {0, 1};
    GameObject& b = Spawn(scene, "Bullet", {x(gen), y(gen)}, 0.06f, dir * 18.0f, 0);
    movers.push_back(&b.transform());
  }
  PhysicsWorld& world = scene.System<PhysicsWorld>();
  auto step = [&] {
    world.FixedStep(0.02f);
    for (Transform* t : movers) Wrap(*t);
  };
  for (int i = 0; i < 200; ++i) step();  // warm up: contact pools and buffers reach their size

  long long allocBefore = benchsupport::gAllocations.load();
  long long entersBefore = enters;
  long long steps = 0;
  for (auto _ : state) {
    step();
    ++steps;
  }
  double n = static_cast<double>(steps);
  state.counters["allocs_per_step"] =
      static_cast<double>(benchsupport::gAllocations.load() - allocBefore) / n;
  state.counters["enters_per_step"] = static_cast<double>(enters - entersBefore) / n;
  state.counters["bodies"] = world.bodyCount();
}

}  // namespace

BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

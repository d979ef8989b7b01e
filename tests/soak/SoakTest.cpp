/*
 * Plays the game under a scripted pilot for a set number of simulated minutes and fails on logged
 * errors, oversized pools or a menu heap that climbs between runs. The loop lets the pilot act,
 * times one engine tick and gathers figures that the closing checks read: a sample shortly after a
 * scene change and a table row per simulated minute. Log and dice are shared state, so echo is
 * turned off, the dice seeded and the save written before the scene loads.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "progress/DataPersistenceManager.h"
#include "progress/FileDataHandler.h"
#include "run/ScoreManager.h"
#include "scenes/SceneHarness.h"
#include "services/ObjectPooler.h"
#include "services/Tags.h"
#include "soak/Pilot.h"

#if defined(__SANITIZE_ADDRESS__)
#define QUORVEL_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORVEL_SOAK_ASAN 1
#endif
#endif
#ifdef QUORVEL_SOAK_ASAN
// From the sanitizer runtime (GCC ships the runtime without this header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

using namespace platform;
using namespace quorvel;

namespace {

// Minutes of game frames to play (QUORVEL_SOAK_MINUTES, 2 by default) and the seed of both the
// game's dice and the pilot's (QUORVEL_SOAK_SEED, 1 by default).
double EnvNumber(const char* name, double fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  double value = std::strtod(text, &end);
  // The whole text must parse and be positive: "2.5" is taken, while "2x", "0" and "-1" give the
  // fallback, so a seed of 0 runs as 1.
  return end && *end == '\0' && value > 0 ? value : fallback;
}

// Bytes the allocator has handed out and not had back.
double HeapInUse() {
#ifdef QUORVEL_SOAK_ASAN
  // The sanitizer replaces malloc, so glibc's own statistics would not see these allocations.
  return static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  struct mallinfo2 info = mallinfo2();
  // Large blocks that malloc maps directly are counted in hblkhd, not in uordblks, so both are
  // needed.
  return static_cast<double>(info.uordblks + info.hblkhd);
#endif
}

// Takes its values by copy because nth_element reorders them.
double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  // The index is clamped for p = 1. Ten values at 0.5 give index 5, the upper of the two middle
  // ones, with no averaging.
  size_t k =
      std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

double Median(std::vector<double> values) {
  return Percentile(std::move(values), 0.5);
}

// The copies each pool entry has made so far (its idle and its lent ones), by template name,
// with the amount the entry makes up front.
struct PoolSize {
  int amount = 0;
  int copies = 0;
};
std::map<std::string, PoolSize> PoolSizes(const Scene& scene) {
  std::map<std::string, PoolSize> sizes;
  ObjectPooler* pooler = ObjectPooler::Instance.get();
  if (!pooler) return sizes;
  // Pointers into `sizes` stay valid while more entries are added, since std::map never moves its
  // nodes.
  std::map<std::string, PoolSize*> byCloneName;
  for (const PoolGroups& group : pooler->poolGroups) {
    for (const PoolInfo& info : group.poolInfo) {
      PoolSize& size = sizes[info.template_];
      // A template listed in several groups shares one entry: amounts 10 and 5 add up to 15.
      size.amount += info.amount;
      byCloneName[info.template_ + "(Clone)"] = &size;
    }
  }
  for (const auto& o : scene.objects()) {
    auto it = byCloneName.find(o->name);
    // Destroyed objects still listed by the scene are skipped, so they don't count as pool growth.
    if (it != byCloneName.end() && !o->destroyed()) ++it->second->copies;
  }
  return sizes;
}

// What the scene holds when a run's menu is up, compared run over run.
struct MenuFigures {
  double heap = 0;
  size_t objects = 0;
};

class SoakTest : public scenetest::SceneHarness {
 public:
  SoakTest() : SceneHarness("soak") {}

  // A played profile that owns the power-ups, so the pilot has them to fire.
  void WritePlayedSave() {
    GameData played;
    played.magnet = played.shield = played.beam = played.singularity = true;
    played.stars = 420;
    played.highScore = 15000;
    FileDataHandler(dir.string(), std::string(DataPersistenceManager::kSaveFileName), false, "")
        .Save(played);
  }
};

TEST_F(SoakTest, ScriptedPilotPlaysRunsBackToBackWithoutErrorsOrGrowth) {
  const double minutes = EnvNumber("QUORVEL_SOAK_MINUTES", 2);
  const auto seed = static_cast<std::uint64_t>(EnvNumber("QUORVEL_SOAK_SEED", 1));
  constexpr int kFramesPerMinute = static_cast<int>(60 / kFrame);
  const long totalFrames = static_cast<long>(minutes * kFramesPerMinute);

  Log::SetEcho(false);
  Random::InitState(seed);
  WritePlayedSave();
  Load();
  soak::Pilot pilot(seed);

  std::vector<std::string> errors;
  std::vector<MenuFigures> menus;
  std::map<std::string, int> poolPeak;
  std::vector<double> frameMs;
  frameMs.reserve(kFramesPerMinute);
  const Scene* lastScene = nullptr;
  int framesIntoScene = 0;
  std::printf("soak: %.1f minutes of game frames, seed %llu\n", minutes,
              static_cast<unsigned long long>(seed));
  std::printf("%6s %5s %8s %8s %9s %7s %8s %8s %6s %7s %8s\n", "minute", "runs", "p50 ms", "p99 ms",
              "heap MB", "pools", "objects", "routines", "errors", "hazards", "score");

  // Clearing after the copy keeps an entry from being counted twice when the minute report
  // collects right after the 256-frame one.
  auto collectErrors = [&errors] {
    for (const Log::Entry& e : Log::Entries())
      if (e.level == LogLevel::Error) errors.push_back(e.text);
    Log::Clear();
  };

  size_t errorsBefore = 0;
  for (long frame = 1; frame <= totalFrames; ++frame) {
    // The pilot acts before the clock is read, so its own cost stays out of the frame times.
    pilot.Fly(scene());
    auto begin = std::chrono::steady_clock::now();
    engine.Tick(kFrame);
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
            .count());

    // A new scene is noticed by its address. The null start makes the first frame count as a
    // change too.
    if (&scene() != lastScene) {
      lastScene = &scene();
      framesIntoScene = 0;
    }
    // Equality, not >=, gives at most one sample per scene, always at the same age, so runs
    // compare like with like.
    if (++framesIntoScene == 4) menus.push_back({HeapInUse(), scene().objects().size()});
    if (frame % 256 == 0) collectErrors();

    // The second condition reports a partial last minute: 2.5 minutes give rows at 1, 2 and 2.5.
    if (frame % kFramesPerMinute == 0 || frame == totalFrames) {
      collectErrors();
      int copies = 0;
      for (const auto& [name, size] : PoolSizes(scene())) {
        copies += size.copies;
        poolPeak[name] = std::max(poolPeak[name], size.copies);
        // An entry that makes 10 up front may reach 104 copies; the 64 leaves room for entries
        // with small amounts.
        EXPECT_LE(size.copies, 4 * size.amount + 64)
            << "the " << name << " pool keeps growing (it makes " << size.amount << " up front)";
      }
      std::printf("%6.1f %5d %8.3f %8.3f %9.2f %7d %8zu %8zu %6zu %7zu %8d\n",
                  static_cast<double>(frame) / kFramesPerMinute, pilot.runsStarted(),
                  Percentile(frameMs, 0.5), Percentile(frameMs, 0.99), HeapInUse() / 1048576.0,
                  copies, scene().objects().size(), engine.routines().liveCount(),
                  errors.size() - errorsBefore, scene().FindAllWithTag(Tags::kHazard).size(),
                  ScoreManager::Instance.Call(&ScoreManager::GetScore));
      std::fflush(stdout);
      // Makes the errors column count only this interval, while `errors` keeps the full list for
      // the final check.
      errorsBefore = errors.size();
      frameMs.clear();
    }
  }
  Log::SetEcho(true);

  std::printf("soak: %d runs started, %d restarts, %d pauses, %d shots, %d power-up presses\n",
              pilot.runsStarted(), pilot.restarts(), pilot.pauses(), pilot.shots(),
              pilot.powerUpPresses());
  for (const auto& [name, peak] : poolPeak)
    std::printf("soak: pool %s peak %d\n", name.c_str(), peak);
  std::fflush(stdout);

  // The message is evaluated only on failure, so front() is never called on an empty vector.
  EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
  EXPECT_GT(pilot.shots(), 0) << "the pilot never fired";
  EXPECT_GT(pilot.runsStarted(), 0) << "no run started";
  if (minutes >= 2) {
    EXPECT_GT(pilot.restarts(), 0) << "no run ended in a restart";
  }

  // The menu of every run is built from scratch: the same objects, and no heap left behind.
  ASSERT_FALSE(menus.empty());
  for (size_t run = 1; run < menus.size(); ++run)
    EXPECT_EQ(menus[run].objects, menus[0].objects) << "objects at the menu of run " << run + 1;
  // With five menus, the first two are early and the last three late. Medians keep one odd sample
  // from deciding, and a shrinking heap passes because the difference is signed.
  if (menus.size() >= 4) {
    std::vector<double> early, late;
    for (size_t run = 0; run < menus.size(); ++run)
      (run < menus.size() / 2 ? early : late).push_back(menus[run].heap);
    EXPECT_LT(Median(late) - Median(early), 2.0 * 1048576.0)
        << "the heap at the menu climbs run over run";
  }
}

}  // namespace

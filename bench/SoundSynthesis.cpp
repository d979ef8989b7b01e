// How long the game's sounds take to synthesise: all effects (built at start-up) and each
// music loop (made as it plays, by the audio thread). With --dump-wav=DIR it first writes every
// clip of the bank to DIR as a WAV file, for listening and for checking with sound tools.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/MusicComposer.h"
#include "assets/SoundBank.h"
#include "assets/SoundNames.h"
#include "assets/SoundRecipes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/WavFile.h"

namespace {

void BM_AllEffects(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : quorvel::SoundRecipes::EffectNames())
      benchmark::DoNotOptimize(quorvel::SoundRecipes::MakeEffect(name));
  }
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

// What start-up pays: a whole bank, effects shared over threads, music left to its worker.
void BM_SoundBankStartUp(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<quorvel::SoundBank> bank;
    bank.emplace();
    benchmark::DoNotOptimize(bank->Find(quorvel::SoundNames::kPlayerBullet));
    state.PauseTiming();  // the destructor cancels and joins the music worker
    bank.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SoundBankStartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the audio thread pays for the music: a block of the mixer's size (512 frames, 10.7 ms
// of sound), and the work ahead of a track's first frame, which it does a slice per block.
void BM_MusicBlock(benchmark::State& state, std::string_view name) {
  const auto stream = quorvel::MusicComposer::Open(name);
  while (!stream->Prepare()) {
  }
  std::vector<std::int16_t> block(512 * 2);
  for (auto _ : state) {
    stream->Read(block.data(), 512);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK_CAPTURE(BM_MusicBlock, Menu, quorvel::SoundNames::kMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MusicBlock, Gameplay, quorvel::SoundNames::kGameplay)
    ->Unit(benchmark::kMicrosecond);

void BM_MusicPrepare(benchmark::State& state, std::string_view name) {
  for (auto _ : state) {
    state.PauseTiming();
    auto stream = quorvel::MusicComposer::Open(name);
    state.ResumeTiming();
    int slices = 1;
    while (!stream->Prepare()) ++slices;
    state.counters["slices"] = slices;
    state.PauseTiming();
    stream.reset();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(BM_MusicPrepare, Menu, quorvel::SoundNames::kMenu)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MusicPrepare, Gameplay, quorvel::SoundNames::kGameplay)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const std::string_view flag = "--dump-wav=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.substr(0, flag.size()) != flag) continue;
    const std::string dir(arg.substr(flag.size()));
    quorvel::SoundBank& bank = quorvel::SoundBank::Get();
    bank.WaitForEffects();
    for (std::string_view name : quorvel::SoundNames::kAllClips) {
      const std::string path = dir + "/" + std::string(name) + ".wav";
      if (!platform::WavFile::Write(*bank.Find(name), path)) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
      }
    }
    std::printf("wrote %zu clips to %s\n", quorvel::SoundNames::kAllClips.size(), dir.c_str());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

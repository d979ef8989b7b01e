#include "assets/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "assets/SoundNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/StateVariableFilter.h"
#include "platform/audio/Waveshaper.h"

namespace quorvel {

namespace {

using platform::NoiseGenerator;
using platform::Oscillator;
using platform::StateVariableFilter;
using Wave = Oscillator::Wave;

constexpr float kRate = static_cast<float>(MusicComposer::kSampleRate);
constexpr int kBars = 16;
constexpr int kStepsPerBar = 16;

float Midi(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// A chord: four notes (MIDI numbers) in a middle voicing; the bass plays the first an octave
// or two down.
using Chord = std::array<int, 4>;

// One melody note: bar, step within the bar, MIDI note, length in steps.
struct Note {
  int bar, step, note, steps;
};

// What a track is made of; the sequencer below turns it into sound.
struct Song {
  int framesPerStep;
  std::array<Chord, kBars> chords;
  std::vector<Note> lead;
  bool driving;   // "Gameplay": four on the floor, 8th bass, 16th arps; else the calm menu groove
  float loudest;  // the largest sample of the raw mix over the loop, which levelling divides by
};

// ---- Instruments: each makes one hit or note as mono samples, one at a time --------------
// Next(i) gives sample i of the `length` the sound lasts.

// Multiplier per sample that makes a level fall by e over `seconds`.
float DecayPerSample(float seconds) {
  return std::exp(-1.0f / (seconds * kRate));
}

struct Kick {
  std::size_t length = static_cast<std::size_t>(0.38f * kRate);
  float level;
  Oscillator osc{Wave::Sine, kRate};
  float env = 1.0f, pitch = 1.0f;
  float envK = DecayPerSample(0.13f), pitchK = DecayPerSample(0.035f);

  explicit Kick(float lvl) : level(lvl) {}
  float Next(std::size_t) {
    const float f = 45.0f + 110.0f * pitch;
    const float s = platform::Waveshaper::SoftClip(osc.Next(f) * env * 1.8f) * level;
    env *= envK;
    pitch *= pitchK;
    return s;
  }
};

struct Snare {
  std::size_t length = static_cast<std::size_t>(0.22f * kRate);
  float level;
  NoiseGenerator noise;
  StateVariableFilter bp{kRate};
  Oscillator body{Wave::Triangle, kRate};
  float env = 1.0f, bodyEnv = 1.0f;
  float envK = DecayPerSample(0.06f), bodyK = DecayPerSample(0.03f);

  Snare(float lvl, std::uint32_t seed) : level(lvl), noise(seed) { bp.SetCutoff(2200, 0.8f); }
  float Next(std::size_t) {
    const float s =
        (bp.Band(noise.White()) * 1.3f * env + body.Next(185.0f) * 0.5f * bodyEnv) * level;
    env *= envK;
    bodyEnv *= bodyK;
    return s;
  }
};

// Filtered noise falling away: hats, and the long airy crash marking the start of a section.
struct Noise {
  std::size_t length;
  float level;
  NoiseGenerator noise;
  StateVariableFilter hp{kRate};
  float env = 1.0f, envK;

  Noise(float seconds, float cutoff, float q, float decay, float lvl, std::uint32_t seed)
      : length(static_cast<std::size_t>(seconds * kRate)),
        level(lvl),
        noise(seed),
        envK(DecayPerSample(decay)) {
    hp.SetCutoff(cutoff, q);
  }
  float Next(std::size_t) {
    const float s = hp.High(noise.White()) * env * level;
    env *= envK;
    return s;
  }
};

Noise Hat(float level, bool open, std::uint32_t seed) {
  return {open ? 0.25f : 0.06f, 8000, 0.9f, open ? 0.08f : 0.015f, level, seed};
}

Noise Crash(float level, std::uint32_t seed) {
  return {1.6f, 5000, 0.6f, 0.45f, level, seed};
}

// Saw-and-square bass through a lowpass that snaps shut after each attack.
struct Bass {
  std::size_t frames, length;
  float bright, level, f;
  Oscillator saw{Wave::Saw, kRate}, sq{Wave::Square, kRate};
  StateVariableFilter lp{kRate};
  float filt = 1.0f, filtK = DecayPerSample(0.07f);

  Bass(int note, std::size_t held, float brightness, float lvl)
      : frames(held),
        length(held + static_cast<std::size_t>(0.03f * kRate)),
        bright(brightness),
        level(lvl),
        f(Midi(static_cast<float>(note))) {}
  float Next(std::size_t i) {
    if ((i & 15) == 0) lp.SetCutoff(120.0f + bright * filt, 1.6f);
    const float gate =
        i < frames ? std::min(1.0f, static_cast<float>(i) / 96.0f)
                   : 1.0f - static_cast<float>(i - frames) / static_cast<float>(length - frames);
    const float s = lp.Low(saw.Next(f) * 0.6f + sq.Next(f * 0.5f, 0.5f) * 0.5f) * gate * level;
    filt *= filtK;
    return s;
  }
};

// A pluck for arpeggios: a pulse with a quick filter fall.
struct Pluck {
  std::size_t length;
  float bright, level, f;
  Oscillator osc{Wave::Square, kRate};
  StateVariableFilter lp{kRate};
  float env = 1.0f, filt = 1.0f, envK, filtK;

  Pluck(int note, float brightness, float decay, float lvl)
      : length(static_cast<std::size_t>(decay * 4.0f * kRate)),
        bright(brightness),
        level(lvl),
        f(Midi(static_cast<float>(note))),
        envK(DecayPerSample(decay)),
        filtK(DecayPerSample(decay * 0.5f)) {}
  float Next(std::size_t i) {
    if ((i & 15) == 0) lp.SetCutoff(400.0f + bright * filt, 1.2f);
    const float attack = std::min(1.0f, static_cast<float>(i) / 48.0f);
    const float s = lp.Low(osc.Next(f, 0.3f)) * env * attack * level;
    env *= envK;
    filt *= filtK;
    return s;
  }
};

// A soft pad note: two detuned saws through a fixed lowpass, slow attack and release. `spread`
// picks the detune direction so the left and right copies differ.
struct Pad {
  static constexpr auto kAttack = static_cast<std::size_t>(0.35f * kRate);
  static constexpr auto kRelease = static_cast<std::size_t>(0.7f * kRate);
  std::size_t frames, length;
  float level, spread, f;
  Oscillator a{Wave::Saw, kRate, 0.1f}, b{Wave::Saw, kRate, 0.6f};
  StateVariableFilter lp{kRate};
  float relK = DecayPerSample(0.22f), rel = 1.0f;

  Pad(int note, std::size_t held, float cutoff, float lvl, float detune)
      : frames(held),
        length(held + kRelease),
        level(lvl),
        spread(detune),
        f(Midi(static_cast<float>(note))) {
    lp.SetCutoff(cutoff, 0.7f);
  }
  float Next(std::size_t i) {
    float env = std::min(1.0f, static_cast<float>(i) / static_cast<float>(kAttack));
    if (i >= frames) {
      rel *= relK;
      env *= rel;
    }
    return lp.Low(a.Next(f * (1.0f + 0.004f * spread)) + b.Next(f * (1.0f - 0.003f * spread))) *
           env * level;
  }
};

// The lead: a triangle and a quiet saw with delayed vibrato.
struct Lead {
  static constexpr auto kRelease = static_cast<std::size_t>(0.12f * kRate);
  std::size_t frames, length;
  float level, f;
  Oscillator tri{Wave::Triangle, kRate}, saw{Wave::Saw, kRate}, vib{Wave::Sine, kRate};
  StateVariableFilter lp{kRate};

  Lead(int note, std::size_t held, float lvl)
      : frames(held), length(held + kRelease), level(lvl), f(Midi(static_cast<float>(note))) {
    lp.SetCutoff(3500, 0.8f);
  }
  float Next(std::size_t i) {
    const float t = static_cast<float>(i) / kRate;
    const float depth = std::min(1.0f, std::max(0.0f, t - 0.15f) * 3.0f) * 0.006f;
    const float fv = f * (1.0f + depth * vib.Next(5.5f));
    float env = std::min(1.0f, static_cast<float>(i) / 240.0f);
    if (i >= frames) env *= 1.0f - static_cast<float>(i - frames) / static_cast<float>(kRelease);
    return lp.Low(tri.Next(fv) + saw.Next(fv) * 0.25f) * env * level;
  }
};

// A soft bell for the calm tune.
struct Bell {
  std::size_t length = static_cast<std::size_t>(1.8f * kRate);
  float level, f;
  Oscillator a{Wave::Sine, kRate}, b{Wave::Sine, kRate}, c{Wave::Sine, kRate};
  float env = 1.0f, envHi = 1.0f, envK = DecayPerSample(0.45f), hiK = DecayPerSample(0.12f);

  Bell(int note, float lvl) : level(lvl), f(Midi(static_cast<float>(note))) {}
  float Next(std::size_t i) {
    const float attack = std::min(1.0f, static_cast<float>(i) / 96.0f);
    const float s =
        (a.Next(f) * env + (b.Next(f * 2.0f) * 0.35f + c.Next(f * 3.01f) * 0.15f) * envHi) *
        attack * level;
    env *= envK;
    envHi *= hiK;
    return s;
  }
};

using Sound = std::variant<Kick, Snare, Noise, Bass, Pluck, Pad, Lead, Bell>;

// One voice of the song: where it starts, which part of the mix it goes to, its pan as a gain
// per side, and its sound in the state it starts in.
enum class Part : std::uint8_t { Mix, Arpeggios, Tune };
constexpr std::size_t kParts = 3;
struct Voice {
  std::size_t start, length;
  Part part;
  float gl, gr;
  Sound sound;
  std::size_t made = 0;  // samples made so far
};

Voice MakeVoice(Part part, Sound sound, std::size_t start, float gain, float pan) {
  // Equal power: -1 left .. 1 right.
  const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
  const float gl = std::cos(angle) * gain * 1.4142f, gr = std::sin(angle) * gain * 1.4142f;
  const std::size_t length = std::visit([](const auto& s) { return s.length; }, sound);
  return {start, length, part, gl, gr, std::move(sound)};
}

// ---- The two songs ---------------------------------------------------------------------

Song Gameplay() {
  // A minor, 120 bpm: a driving first half, then the lead over a lifted second half.
  const Chord am{57, 60, 64, 69}, f{53, 57, 60, 65}, c{55, 60, 64, 67}, g{55, 59, 62, 67},
      e{52, 56, 59, 64}, dm{50, 53, 57, 62}, em{52, 55, 59, 64};
  Song s{6000, {am, f, c, g, am, f, c, e, f, g, em, am, dm, g, e, e}, {}, true, 0x1.315ea8p+1f};
  s.lead = {
      {8, 0, 81, 4},   {8, 4, 84, 2},  {8, 6, 81, 2},   {8, 8, 79, 4},   {8, 12, 77, 4},
      {9, 0, 79, 6},   {9, 6, 83, 2},  {9, 8, 86, 6},   {9, 14, 83, 2},  {10, 0, 83, 4},
      {10, 4, 79, 4},  {10, 8, 76, 8}, {11, 0, 81, 4},  {11, 4, 84, 4},  {11, 8, 88, 4},
      {11, 12, 86, 4}, {12, 0, 84, 4}, {12, 4, 81, 2},  {12, 6, 84, 2},  {12, 8, 86, 8},
      {13, 0, 86, 4},  {13, 4, 83, 4}, {13, 8, 79, 4},  {13, 12, 86, 4}, {14, 0, 88, 6},
      {14, 6, 86, 2},  {14, 8, 83, 4}, {14, 12, 80, 4}, {15, 0, 83, 4},  {15, 4, 80, 4},
      {15, 8, 76, 8},
  };
  return s;
}

Song Menu() {
  // F major seventh chords, 96 bpm: pads and echoing plucks, a bell tune in the second half.
  const Chord fM7{53, 57, 60, 64}, em7{52, 55, 59, 62}, dm7{50, 53, 57, 60}, cM7{48, 52, 55, 59},
      bbM7{46, 50, 53, 57}, am7{45, 48, 52, 55}, gm7{43, 46, 50, 53}, c{48, 52, 55, 60};
  Song s{7500,
         {fM7, em7, dm7, cM7, bbM7, am7, gm7, c, dm7, bbM7, fM7, c, gm7, am7, bbM7, c},
         {},
         false,
         0x1.c5cc56p+0f};
  s.lead = {
      {8, 0, 81, 8},  {8, 8, 77, 8},  {9, 0, 74, 8},  {9, 8, 77, 8},
      {10, 0, 79, 6}, {10, 6, 81, 2}, {10, 8, 84, 8}, {11, 0, 79, 16},
      {12, 0, 77, 8}, {12, 8, 74, 8}, {13, 0, 76, 8}, {13, 8, 72, 8},
      {14, 0, 74, 6}, {14, 6, 77, 2}, {14, 8, 81, 8}, {15, 0, 79, 16},
  };
  return s;
}

// Sequences the song into its voices, in the order they start (voices that start together in
// the order they were written).
std::vector<Voice> Sequence(const Song& song) {
  std::vector<Voice> voices;
  const auto add = [&voices](Part part, Sound sound, std::size_t start, float gain, float pan) {
    voices.push_back(MakeVoice(part, std::move(sound), start, gain, pan));
  };
  const auto bus = [&add](Sound sound, std::size_t start, float gain, float pan) {
    add(Part::Mix, std::move(sound), start, gain, pan);
  };
  const std::size_t step = static_cast<std::size_t>(song.framesPerStep);
  const std::size_t bar = step * kStepsPerBar;
  std::uint32_t seed = 12345u;
  const auto at = [&](int b, int s) { return static_cast<std::size_t>(b) * bar + s * step; };

  // Drums and percussion.
  const float kickLevel = song.driving ? 0.9f : 0.55f;
  const float crashLevel = song.driving ? 0.22f : 0.12f;
  for (int b = 0; b < kBars; ++b) {
    const bool fill = (b % 8) == 7;
    if (b % 8 == 0) bus(Crash(crashLevel, 777u), at(b, 0), 1.0f, 0.3f);
    for (int s = 0; s < kStepsPerBar; ++s) {
      if (song.driving) {
        if (s % 4 == 0) bus(Kick(kickLevel), at(b, s), 1.0f, 0.0f);
        if (s == 4 || s == 12 || (fill && s >= 12)) {
          const float level = fill && s > 12 ? 0.35f + 0.1f * (s - 12) : 0.5f;
          bus(Snare(level, ++seed), at(b, s), 1.0f, -0.1f);
        }
        if (s % 2 == 0) {
          const float level = s % 4 == 2 ? 0.22f : 0.12f;
          bus(Hat(level, s == 14, ++seed), at(b, s), 1.0f, 0.35f);
        }
      } else {
        if (b >= 4 && (s == 0 || s == 10)) bus(Kick(kickLevel), at(b, s), 1.0f, 0.0f);
        if (b >= 4 && s == 8) bus(Snare(0.18f, ++seed), at(b, s), 1.0f, -0.15f);
        if (b >= 8 && s % 2 == 0) bus(Hat(0.07f, s == 6 || s == 14, ++seed), at(b, s), 1.0f, 0.4f);
      }
    }
  }

  // Bass.
  for (int b = 0; b < kBars; ++b) {
    const int root = song.chords[b][0] - (song.driving ? 24 : 12);
    if (song.driving) {
      // Eighths, with an octave pop on the offbeats; the lifted half pushes sixteenths.
      const bool lifted = b >= 8;
      for (int s = 0; s < kStepsPerBar; s += lifted && (s % 4 == 2) ? 1 : 2) {
        const int n = (s % 4 == 2) ? root + 12 : root;
        const float bright = lifted ? 2200.0f : 1600.0f;
        bus(Bass(n, step - step / 8, bright, 0.45f), at(b, s), 1.0f, 0.0f);
      }
    } else {
      bus(Bass(root, bar / 2 - step / 4, 700.0f, 0.4f), at(b, 0), 1.0f, 0.0f);
      bus(Bass(root + 7, bar / 4, 700.0f, 0.3f), at(b, 8), 1.0f, 0.0f);
      bus(Bass(root, bar / 4 - step / 4, 700.0f, 0.3f), at(b, 12), 1.0f, 0.0f);
    }
  }

  // Pads: every bar in the menu, the lifted half in the game.
  for (int b = 0; b < kBars; ++b) {
    if (song.driving && b < 8) continue;
    for (int v = 0; v < 4; ++v) {
      const int n = song.chords[b][v] + 12;
      const float level = song.driving ? 0.06f : 0.09f;
      const float cutoff = song.driving ? 1800.0f : 1400.0f + 60.0f * (b % 4);
      const float spread = v % 2 ? 1.0f : -1.0f;
      bus(Pad(n, bar, cutoff, level, spread), at(b, 0), 1.0f, v % 2 ? 0.5f : -0.5f);
    }
  }

  // Arpeggios, echoed together.
  static constexpr std::array<int, 8> kUpDown = {0, 1, 2, 3, 2, 1, 2, 3};
  for (int b = 0; b < kBars; ++b) {
    const int every = song.driving ? 1 : 2;
    for (int s = 0; s < kStepsPerBar; s += every) {
      const int i = (s / every) % 8;
      const int octave = song.driving ? (s >= 8 && b >= 8 ? 24 : 12) : 12 * ((s / 8) % 2);
      const int n = song.chords[b][kUpDown[i]] + octave;
      // The first half of the game track opens its filter bar by bar.
      const float bright = song.driving ? 900.0f + 350.0f * std::min(b, 8) : 2500.0f;
      const float level = song.driving ? (s % 4 == 0 ? 0.16f : 0.11f) : 0.12f;
      const float decay = song.driving ? 0.09f : 0.25f;
      add(Part::Arpeggios, Pluck(n, bright, decay, level), at(b, s), 1.0f,
          (i % 2 ? 0.35f : -0.35f));
    }
  }

  // The tune, echoed on its own, its notes in the order they start.
  std::vector<Note> notes = song.lead;
  std::stable_sort(notes.begin(), notes.end(), [&](const Note& a, const Note& b) {
    return at(a.bar, a.step) < at(b.bar, b.step);
  });
  for (const Note& n : notes) {
    if (song.driving)
      add(Part::Tune, Lead(n.note, n.steps * step - step / 4, 0.22f), at(n.bar, n.step), 1.0f,
          0.1f);
    else
      add(Part::Tune, Bell(n.note, 0.2f), at(n.bar, n.step), 1.0f, -0.2f);
  }
  std::stable_sort(voices.begin(), voices.end(),
                   [](const Voice& a, const Voice& b) { return a.start < b.start; });
  return voices;
}

// Room for `n` floats, left untouched (so not resident) until they are first written: a game
// without a sound device never makes its music.
std::unique_ptr<float[]> Untouched(std::size_t n) {
  return std::unique_ptr<float[]>(new float[n]);
}

// A stereo echo whose repeats bounce between the sides, over a group of voices. Reset before
// the first use.
class Echo {
 public:
  Echo(std::size_t delayFrames, float feedback, float wet)
      : size_(delayFrames),
        dl_(Untouched(delayFrames)),
        dr_(Untouched(delayFrames)),
        feedback_(feedback),
        wet_(wet) {}

  void Reset() {
    std::fill_n(dl_.get(), size_, 0.0f);
    std::fill_n(dr_.get(), size_, 0.0f);
    pos_ = 0;
    tone_ = StateVariableFilter(kRate);
    tone_.SetCutoff(3000, 0.6f);
  }

  // Mixes the group's next n frames (wl, wr) and their echo into the mix (ml, mr).
  void Apply(const float* wl, const float* wr, float* ml, float* mr, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
      const float outL = dl_[pos_], outR = dr_[pos_];
      const float in = (wl[i] + wr[i]) * 0.5f;
      dl_[pos_] = tone_.Low(in + outR * feedback_);
      dr_[pos_] = outL * feedback_;
      ml[i] += wl[i] + outL * wet_;
      mr[i] += wr[i] + outR * wet_;
      if (++pos_ == size_) pos_ = 0;
    }
  }

 private:
  std::size_t size_;
  std::unique_ptr<float[]> dl_, dr_;
  StateVariableFilter tone_{kRate};
  float feedback_, wet_;
  std::size_t pos_ = 0;
};

// The song's raw mix as it goes, a chunk at a time, with the DC offset taken out: each voice
// sounds from its start for as long as it lasts, made sample by sample as the song reaches it.
// Everything it needs is held from the start, so making the song never allocates. Restart before
// the first Render.
class SongCore {
 public:
  static constexpr std::size_t kChunk = 1024;

  explicit SongCore(const Song& song)
      : voices_(Sequence(song)),
        arps_(static_cast<std::size_t>(song.framesPerStep) * 3, song.driving ? 0.35f : 0.45f,
              song.driving ? 0.4f : 0.55f),
        tune_(static_cast<std::size_t>(song.framesPerStep) * (song.driving ? 6 : 4), 0.3f, 0.3f),
        wl_(kChunk),
        wr_(kChunk) {
    // Room for the most voices of each part that a chunk ever holds at once.
    for (std::size_t p = 0; p < kParts; ++p) {
      std::vector<std::pair<std::size_t, int>> edges;
      for (const Voice& v : voices_) {
        if (static_cast<std::size_t>(v.part) != p) continue;
        edges.emplace_back(v.start, 1);
        edges.emplace_back(v.start + v.length + kChunk, -1);
      }
      std::sort(edges.begin(), edges.end());
      int now = 0, most = 0;
      for (const auto& [frame, change] : edges) most = std::max(most, now += change);
      sounding_[p].reserve(static_cast<std::size_t>(most));
    }
  }

  // Starts over at frame `from` of the song with the voices that start there or later, and of
  // the voices that go straight to the mix (not echoed) only those still sounding at `mixFrom`.
  void Restart(std::size_t from = 0, std::size_t mixFrom = 0) {
    for (auto& part : sounding_) part.clear();
    arps_.Reset();
    tune_.Reset();
    // Off-centre pulses and kicks leave a DC offset: a 20 Hz high-pass takes it out.
    dcL_ = StateVariableFilter(kRate);
    dcR_ = StateVariableFilter(kRate);
    dcL_.SetCutoff(20, 0.7f);
    dcR_.SetCutoff(20, 0.7f);
    cursor_ = from;
    mixFrom_ = mixFrom;
    next_ = static_cast<std::size_t>(
        std::partition_point(voices_.begin(), voices_.end(),
                             [from](const Voice& v) { return v.start < from; }) -
        voices_.begin());
  }

  // The next n (up to kChunk) frames of the mix into l and r; past the song's end its voices
  // and echoes ring out.
  void Render(float* l, float* r, std::size_t n) {
    const std::size_t end = cursor_ + n;
    for (; next_ < voices_.size() && voices_[next_].start < end; ++next_) {
      const Voice& v = voices_[next_];
      if (v.part == Part::Mix && v.start + v.length <= mixFrom_) continue;
      sounding_[static_cast<std::size_t>(v.part)].push_back(v);
    }
    std::fill_n(l, n, 0.0f);
    std::fill_n(r, n, 0.0f);
    Play(sounding_[static_cast<std::size_t>(Part::Mix)], l, r, n);
    for (const auto& [part, echo] :
         {std::pair{Part::Arpeggios, &arps_}, std::pair{Part::Tune, &tune_}}) {
      std::fill_n(wl_.begin(), n, 0.0f);
      std::fill_n(wr_.begin(), n, 0.0f);
      Play(sounding_[static_cast<std::size_t>(part)], wl_.data(), wr_.data(), n);
      echo->Apply(wl_.data(), wr_.data(), l, r, n);
    }
    for (std::size_t i = 0; i < n; ++i) {
      l[i] = dcL_.High(l[i]);
      r[i] = dcR_.High(r[i]);
    }
    cursor_ = end;
  }

  [[nodiscard]] std::size_t cursor() const { return cursor_; }

 private:
  // Adds the next n frames of each voice (from its start, if that falls in them), in the order
  // the voices started, and lets go of the voices that ended.
  void Play(std::vector<Voice>& voices, float* l, float* r, std::size_t n) const {
    for (Voice& v : voices) {
      const std::size_t from = v.start > cursor_ ? v.start - cursor_ : 0;
      const std::size_t count = std::min(n - from, v.length - v.made);
      std::visit(
          [&](auto& sound) {
            for (std::size_t i = 0; i < count; ++i) {
              const float s = sound.Next(v.made + i);
              l[from + i] += s * v.gl;
              r[from + i] += s * v.gr;
            }
          },
          v.sound);
      v.made += count;
    }
    std::erase_if(voices, [](const Voice& v) { return v.made == v.length; });
  }

  std::vector<Voice> voices_;
  std::size_t next_ = 0, cursor_ = 0, mixFrom_ = 0;
  std::array<std::vector<Voice>, kParts> sounding_;
  Echo arps_, tune_;
  StateVariableFilter dcL_{kRate}, dcR_{kRate};
  std::vector<float> wl_, wr_;
};

// What rings past the end belongs to the start of the next time round: the first kTail frames
// of the loop carry the end's echo.
constexpr auto kTail = static_cast<std::size_t>(4.0f * kRate);

// The levelling of a raw mix whose loudest sample is `loudest`: to a peak of 1, the loudest peaks
// rounded off, then settled at 0.7 so the effects have room above the music. The rounding keeps
// the order of levels, so the loudest point stays the loudest.
struct Level {
  float pre, gain;
  explicit Level(float loudest) : pre(loudest > 0.0f ? 1.0f / loudest : 1.0f) {
    const float peak = std::fabs(platform::Waveshaper::SoftClip(loudest * pre));
    gain = peak > 0.0f ? 0.7f / peak : 1.0f;
  }
  [[nodiscard]] std::int16_t Pcm(float raw) const {
    return platform::AudioClip::ToPcm(platform::Waveshaper::SoftClip(raw * pre) * gain);
  }
};

// One song's loop as the mixer plays it, made a chunk at a time.
class MusicStream final : public platform::AudioStream {
 public:
  MusicStream(const Song& song, std::size_t frames, Level level)
      : core_(song),
        frames_(frames),
        echoLead_(std::min(kEchoLead, frames)),
        mixLead_(std::min(kMixLead, frames)),
        level_(level),
        tailL_(Untouched(kTail)),
        tailR_(Untouched(kTail)) {}

  // The same with the ringing tail already known (exactly, from a pass over the whole loop).
  MusicStream(const Song& song, std::size_t frames, Level level, std::unique_ptr<float[]> tailL,
              std::unique_ptr<float[]> tailR)
      : core_(song),
        frames_(frames),
        echoLead_(0),
        mixLead_(0),
        level_(level),
        tailL_(std::move(tailL)),
        tailR_(std::move(tailR)),
        tailMade_(true) {
    core_.Restart();
  }

  void Read(std::int16_t* out, std::size_t frames) override {
    Finish();
    for (std::size_t done = 0; done < frames;) {
      if (core_.cursor() >= frames_) core_.Restart();
      const std::size_t at = core_.cursor();
      const std::size_t n = std::min({frames - done, SongCore::kChunk, frames_ - at});
      core_.Render(l_.data(), r_.data(), n);
      for (std::size_t i = 0; i < n; ++i) {
        float left = l_[i], right = r_[i];
        if (at + i < kTail) {
          left += tailL_[at + i];
          right += tailR_[at + i];
        }
        out[2 * (done + i)] = level_.Pcm(left);
        out[2 * (done + i) + 1] = level_.Pcm(right);
      }
      done += n;
    }
  }

  void Seek(std::size_t frame) override {
    Finish();
    frame %= frames_;
    if (frame < core_.cursor()) core_.Restart();
    for (std::size_t n = 0, left = frame - core_.cursor(); left > 0; left -= n) {
      n = std::min(left, SongCore::kChunk);
      core_.Render(l_.data(), r_.data(), n);
    }
  }

  bool Prepare() override {
    for (int i = 0; i < kSliceChunks && !tailMade_; ++i) TailStep();
    return tailMade_;
  }

 private:
  // What rings on past the end of the loop is worked out before the first frame: the echoes'
  // state at the end is rebuilt from this long before it (by then what was left out has died
  // away below the last bit of a float), and of the voices not echoed those still sounding this
  // long before it.
  static constexpr auto kEchoLead = static_cast<std::size_t>(16.0f * kRate);
  static constexpr auto kMixLead = static_cast<std::size_t>(0.5f * kRate);
  static constexpr int kSliceChunks = 12;  // about 1.3 ms

  // One chunk of working out the tail; the song then starts over.
  void TailStep() {
    if (tailAt_ == 0) core_.Restart(frames_ - echoLead_, frames_ - mixLead_);
    std::size_t n;
    if (tailAt_ < echoLead_) {
      n = std::min(SongCore::kChunk, echoLead_ - tailAt_);
      core_.Render(l_.data(), r_.data(), n);
    } else {
      const std::size_t k = tailAt_ - echoLead_;
      n = std::min(SongCore::kChunk, kTail - k);
      core_.Render(tailL_.get() + k, tailR_.get() + k, n);
    }
    tailAt_ += n;
    if (tailAt_ == echoLead_ + kTail) {
      tailMade_ = true;
      core_.Restart();
    }
  }

  void Finish() {
    while (!tailMade_) TailStep();
  }

  SongCore core_;
  std::size_t frames_, echoLead_, mixLead_;
  Level level_;
  std::unique_ptr<float[]> tailL_, tailR_;  // what rings past the end, over the first kTail frames
  bool tailMade_ = false;
  std::size_t tailAt_ = 0;  // frames of the tail's lead and the tail worked out so far
  std::array<float, SongCore::kChunk> l_{}, r_{};
};

Song SongOf(std::string_view name) {
  return name == SoundNames::kGameplay ? Gameplay() : Menu();
}

}  // namespace

bool MusicComposer::IsMusic(std::string_view name) {
  return name == SoundNames::kGameplay || name == SoundNames::kMenu;
}

std::size_t MusicComposer::Frames(std::string_view name) {
  if (name == SoundNames::kGameplay) return static_cast<std::size_t>(6000) * kStepsPerBar * kBars;
  if (name == SoundNames::kMenu) return static_cast<std::size_t>(7500) * kStepsPerBar * kBars;
  return 0;
}

std::unique_ptr<platform::AudioStream> MusicComposer::Open(std::string_view name) {
  if (!IsMusic(name)) return nullptr;
  const Song song = SongOf(name);
  return std::make_unique<MusicStream>(song, Frames(name), Level(song.loudest));
}

bool MusicComposer::Compose(std::string_view name, std::span<std::int16_t> out, float* loudest) {
  const std::size_t frames = Frames(name);
  if (frames == 0 || out.size() < frames * 2) return false;
  const Song song = SongOf(name);
  // Once through and on past the end: the start as it is the first time, what rings on past
  // the end, and the loudest point of the raw mix (its start with the end's echo).
  std::vector<float> headL(kTail), headR(kTail);
  std::unique_ptr<float[]> tailL = Untouched(kTail), tailR = Untouched(kTail);
  std::array<float, SongCore::kChunk> l{}, r{};
  float raw = 0.0f;
  SongCore core(song);
  core.Restart();
  for (std::size_t at = 0; at < frames + kTail; at += SongCore::kChunk) {
    const std::size_t n = std::min(SongCore::kChunk, frames + kTail - at);
    core.Render(l.data(), r.data(), n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = at + i;
      if (k < kTail) {
        headL[k] = l[i];
        headR[k] = r[i];
      } else if (k < frames) {
        raw = std::max({raw, std::fabs(l[i]), std::fabs(r[i])});
      } else {
        tailL[k - frames] = l[i];
        tailR[k - frames] = r[i];
      }
    }
  }
  for (std::size_t k = 0; k < kTail; ++k)
    raw = std::max({raw, std::fabs(headL[k] + tailL[k]), std::fabs(headR[k] + tailR[k])});
  if (loudest) *loudest = raw;
  MusicStream(song, frames, Level(raw), std::move(tailL), std::move(tailR))
      .Read(out.data(), frames);
  return true;
}

}  // namespace quorvel

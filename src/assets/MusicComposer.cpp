#include "assets/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "assets/SoundNames.h"
#include "platform/audio/AudioClip.h"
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
  bool driving;  // "Gameplay": four on the floor, 8th bass, 16th arps; else the calm menu groove
};

// The stereo mix being built, one buffer per side, a loop plus the tail that wraps round.
struct Bus {
  std::vector<float> l, r;
  explicit Bus(std::size_t frames) : l(frames, 0.0f), r(frames, 0.0f) {}

  // Adds a mono voice at `start` frames, panned (-1 left .. 1 right, equal power).
  void Add(const std::vector<float>& voice, std::size_t start, float gain, float pan) {
    const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    const float gl = std::cos(angle) * gain * 1.4142f, gr = std::sin(angle) * gain * 1.4142f;
    const std::size_t n = std::min(voice.size(), l.size() - std::min(start, l.size()));
    for (std::size_t i = 0; i < n; ++i) {
      l[start + i] += voice[i] * gl;
      r[start + i] += voice[i] * gr;
    }
  }
};

// ---- Instruments: each renders one hit or note as mono samples ---------------------------

// Multiplier per sample that makes a level fall by e over `seconds`.
float DecayPerSample(float seconds) {
  return std::exp(-1.0f / (seconds * kRate));
}

std::vector<float> Kick(float level) {
  std::vector<float> s(static_cast<std::size_t>(0.38f * kRate));
  Oscillator osc(Wave::Sine, kRate);
  float env = 1.0f, pitch = 1.0f;
  const float envK = DecayPerSample(0.13f), pitchK = DecayPerSample(0.035f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float f = 45.0f + 110.0f * pitch;
    s[i] = platform::Waveshaper::SoftClip(osc.Next(f) * env * 1.8f) * level;
    env *= envK;
    pitch *= pitchK;
  }
  return s;
}

std::vector<float> Snare(float level, std::uint32_t seed) {
  std::vector<float> s(static_cast<std::size_t>(0.22f * kRate));
  NoiseGenerator noise(seed);
  StateVariableFilter bp(kRate);
  bp.SetCutoff(2200, 0.8f);
  Oscillator body(Wave::Triangle, kRate);
  float env = 1.0f, bodyEnv = 1.0f;
  const float envK = DecayPerSample(0.06f), bodyK = DecayPerSample(0.03f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = (bp.Band(noise.White()) * 1.3f * env + body.Next(185.0f) * 0.5f * bodyEnv) * level;
    env *= envK;
    bodyEnv *= bodyK;
  }
  return s;
}

std::vector<float> Hat(float level, bool open, std::uint32_t seed) {
  std::vector<float> s(static_cast<std::size_t>((open ? 0.25f : 0.06f) * kRate));
  NoiseGenerator noise(seed);
  StateVariableFilter hp(kRate);
  hp.SetCutoff(8000, 0.9f);
  float env = 1.0f;
  const float envK = DecayPerSample(open ? 0.08f : 0.015f);
  for (float& v : s) {
    v = hp.High(noise.White()) * env * level;
    env *= envK;
  }
  return s;
}

// A long airy noise swell marking the start of a section.
std::vector<float> Crash(float level, std::uint32_t seed) {
  std::vector<float> s(static_cast<std::size_t>(1.6f * kRate));
  NoiseGenerator noise(seed);
  StateVariableFilter hp(kRate);
  hp.SetCutoff(5000, 0.6f);
  float env = 1.0f;
  const float envK = DecayPerSample(0.45f);
  for (float& v : s) {
    v = hp.High(noise.White()) * env * level;
    env *= envK;
  }
  return s;
}

// Saw-and-square bass through a lowpass that snaps shut after each attack.
std::vector<float> Bass(int note, std::size_t frames, float bright, float level) {
  std::vector<float> s(frames + static_cast<std::size_t>(0.03f * kRate));
  Oscillator saw(Wave::Saw, kRate), sq(Wave::Square, kRate);
  StateVariableFilter lp(kRate);
  const float f = Midi(static_cast<float>(note));
  float filt = 1.0f;
  const float filtK = DecayPerSample(0.07f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((i & 15) == 0) lp.SetCutoff(120.0f + bright * filt, 1.6f);
    const float gate = i < frames ? std::min(1.0f, static_cast<float>(i) / 96.0f)
                                  : 1.0f - static_cast<float>(i - frames) / (s.size() - frames);
    s[i] = lp.Low(saw.Next(f) * 0.6f + sq.Next(f * 0.5f, 0.5f) * 0.5f) * gate * level;
    filt *= filtK;
  }
  return s;
}

// A pluck for arpeggios: a pulse with a quick filter fall.
std::vector<float> Pluck(int note, float bright, float decay, float level) {
  std::vector<float> s(static_cast<std::size_t>(decay * 4.0f * kRate));
  Oscillator osc(Wave::Square, kRate);
  StateVariableFilter lp(kRate);
  const float f = Midi(static_cast<float>(note));
  float env = 1.0f, filt = 1.0f;
  const float envK = DecayPerSample(decay), filtK = DecayPerSample(decay * 0.5f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((i & 15) == 0) lp.SetCutoff(400.0f + bright * filt, 1.2f);
    const float attack = std::min(1.0f, static_cast<float>(i) / 48.0f);
    s[i] = lp.Low(osc.Next(f, 0.3f)) * env * attack * level;
    env *= envK;
    filt *= filtK;
  }
  return s;
}

// A soft pad note: two detuned saws through a fixed lowpass, slow attack and release. `spread`
// picks the detune direction so the left and right copies differ.
std::vector<float> Pad(int note, std::size_t frames, float cutoff, float level, float spread) {
  const std::size_t attack = static_cast<std::size_t>(0.35f * kRate);
  const std::size_t release = static_cast<std::size_t>(0.7f * kRate);
  std::vector<float> s(frames + release);
  const float f = Midi(static_cast<float>(note));
  Oscillator a(Wave::Saw, kRate, 0.1f), b(Wave::Saw, kRate, 0.6f);
  StateVariableFilter lp(kRate);
  lp.SetCutoff(cutoff, 0.7f);
  const float relK = DecayPerSample(0.22f);
  float rel = 1.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    float env = std::min(1.0f, static_cast<float>(i) / static_cast<float>(attack));
    if (i >= frames) {
      rel *= relK;
      env *= rel;
    }
    s[i] = lp.Low(a.Next(f * (1.0f + 0.004f * spread)) + b.Next(f * (1.0f - 0.003f * spread))) *
           env * level;
  }
  return s;
}

// The lead: a triangle and a quiet saw with delayed vibrato.
std::vector<float> Lead(int note, std::size_t frames, float level) {
  const std::size_t release = static_cast<std::size_t>(0.12f * kRate);
  std::vector<float> s(frames + release);
  const float f = Midi(static_cast<float>(note));
  Oscillator tri(Wave::Triangle, kRate), saw(Wave::Saw, kRate), vib(Wave::Sine, kRate);
  StateVariableFilter lp(kRate);
  lp.SetCutoff(3500, 0.8f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float depth = std::min(1.0f, std::max(0.0f, t - 0.15f) * 3.0f) * 0.006f;
    const float fv = f * (1.0f + depth * vib.Next(5.5f));
    float env = std::min(1.0f, static_cast<float>(i) / 240.0f);
    if (i >= frames) env *= 1.0f - static_cast<float>(i - frames) / static_cast<float>(release);
    s[i] = lp.Low(tri.Next(fv) + saw.Next(fv) * 0.25f) * env * level;
  }
  return s;
}

// A soft bell for the calm tune.
std::vector<float> Bell(int note, float level) {
  std::vector<float> s(static_cast<std::size_t>(1.8f * kRate));
  const float f = Midi(static_cast<float>(note));
  Oscillator a(Wave::Sine, kRate), b(Wave::Sine, kRate), c(Wave::Sine, kRate);
  float env = 1.0f, envHi = 1.0f;
  const float envK = DecayPerSample(0.45f), hiK = DecayPerSample(0.12f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float attack = std::min(1.0f, static_cast<float>(i) / 96.0f);
    s[i] = (a.Next(f) * env + (b.Next(f * 2.0f) * 0.35f + c.Next(f * 3.01f) * 0.15f) * envHi) *
           attack * level;
    env *= envK;
    envHi *= hiK;
  }
  return s;
}

// A group of voices with a stereo echo whose repeats bounce between the sides, mixed into a
// bus. The group is built on a short window that slides along the song, so only the stretch
// its voices can still reach is held, never a second buffer as long as the song. Voices come
// in the order of their start; Finish() echoes what is left up to the end of the bus.
class EchoGroup {
 public:
  EchoGroup(Bus& mix, std::size_t delayFrames, float feedback, float wet, std::size_t block)
      : mix_(mix),
        dl_(delayFrames, 0.0f),
        dr_(delayFrames, 0.0f),
        tone_(kRate),
        feedback_(feedback),
        wet_(wet),
        block_(std::max<std::size_t>(block, 1)),
        window_(2 * block_) {
    tone_.SetCutoff(3000, 0.6f);
  }

  // Adds a mono voice at `start` frames of the song, panned like Bus::Add.
  void Add(const std::vector<float>& voice, std::size_t start, float gain, float pan) {
    while (start >= begin_ + block_ && begin_ < mix_.l.size()) Flush();
    const std::size_t need = start - begin_ + voice.size();
    if (need > window_.l.size()) {
      window_.l.resize(need, 0.0f);
      window_.r.resize(need, 0.0f);
    }
    window_.Add(voice, start - begin_, gain, pan);
  }

  void Finish() {
    while (begin_ < mix_.l.size()) Flush();
  }

 private:
  // Echoes the window's first block into the mix and slides the window on by as much.
  void Flush() {
    const std::size_t n = std::min(block_, mix_.l.size() - begin_);
    for (std::size_t i = 0; i < n; ++i) {
      const float outL = dl_[pos_], outR = dr_[pos_];
      const float in = (window_.l[i] + window_.r[i]) * 0.5f;
      dl_[pos_] = tone_.Low(in + outR * feedback_);
      dr_[pos_] = outL * feedback_;
      mix_.l[begin_ + i] += window_.l[i] + outL * wet_;
      mix_.r[begin_ + i] += window_.r[i] + outR * wet_;
      if (++pos_ == dl_.size()) pos_ = 0;
    }
    for (std::vector<float>* side : {&window_.l, &window_.r}) {
      std::copy(side->begin() + static_cast<std::ptrdiff_t>(n), side->end(), side->begin());
      std::fill(side->end() - static_cast<std::ptrdiff_t>(n), side->end(), 0.0f);
    }
    begin_ += n;
  }

  Bus& mix_;
  std::vector<float> dl_, dr_;
  StateVariableFilter tone_;
  float feedback_, wet_;
  std::size_t block_;
  Bus window_;  // frames begin_ .. of the song
  std::size_t begin_ = 0;
  std::size_t pos_ = 0;
};

// ---- The two songs ---------------------------------------------------------------------

Song Gameplay() {
  // A minor, 120 bpm: a driving first half, then the lead over a lifted second half.
  const Chord am{57, 60, 64, 69}, f{53, 57, 60, 65}, c{55, 60, 64, 67}, g{55, 59, 62, 67},
      e{52, 56, 59, 64}, dm{50, 53, 57, 62}, em{52, 55, 59, 64};
  Song s{6000, {am, f, c, g, am, f, c, e, f, g, em, am, dm, g, e, e}, {}, true};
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
         false};
  s.lead = {
      {8, 0, 81, 8},  {8, 8, 77, 8},  {9, 0, 74, 8},  {9, 8, 77, 8},
      {10, 0, 79, 6}, {10, 6, 81, 2}, {10, 8, 84, 8}, {11, 0, 79, 16},
      {12, 0, 77, 8}, {12, 8, 74, 8}, {13, 0, 76, 8}, {13, 8, 72, 8},
      {14, 0, 74, 6}, {14, 6, 77, 2}, {14, 8, 81, 8}, {15, 0, 79, 16},
  };
  return s;
}

// Sequences the song into a stereo bus of loop + tail frames.
bool Sequence(const Song& song, Bus& bus, const std::atomic<bool>& cancel) {
  const std::size_t step = static_cast<std::size_t>(song.framesPerStep);
  const std::size_t bar = step * kStepsPerBar;
  std::uint32_t seed = 12345u;
  const auto at = [&](int b, int s) { return static_cast<std::size_t>(b) * bar + s * step; };

  // Drums and percussion.
  const std::vector<float> kick = Kick(song.driving ? 0.9f : 0.55f);
  const std::vector<float> crash = Crash(song.driving ? 0.22f : 0.12f, 777u);
  for (int b = 0; b < kBars; ++b) {
    if (cancel.load(std::memory_order_relaxed)) return false;
    const bool fill = (b % 8) == 7;
    if (b % 8 == 0) bus.Add(crash, at(b, 0), 1.0f, 0.3f);
    for (int s = 0; s < kStepsPerBar; ++s) {
      if (song.driving) {
        if (s % 4 == 0) bus.Add(kick, at(b, s), 1.0f, 0.0f);
        if (s == 4 || s == 12 || (fill && s >= 12))
          bus.Add(Snare(fill && s > 12 ? 0.35f + 0.1f * (s - 12) : 0.5f, ++seed), at(b, s), 1.0f,
                  -0.1f);
        if (s % 2 == 0)
          bus.Add(Hat(s % 4 == 2 ? 0.22f : 0.12f, s == 14, ++seed), at(b, s), 1.0f, 0.35f);
      } else {
        if (b >= 4 && (s == 0 || s == 10)) bus.Add(kick, at(b, s), 1.0f, 0.0f);
        if (b >= 4 && s == 8) bus.Add(Snare(0.18f, ++seed), at(b, s), 1.0f, -0.15f);
        if (b >= 8 && s % 2 == 0)
          bus.Add(Hat(0.07f, s == 6 || s == 14, ++seed), at(b, s), 1.0f, 0.4f);
      }
    }
  }

  // Bass.
  for (int b = 0; b < kBars; ++b) {
    if (cancel.load(std::memory_order_relaxed)) return false;
    const int root = song.chords[b][0] - (song.driving ? 24 : 12);
    if (song.driving) {
      // Eighths, with an octave pop on the offbeats; the lifted half pushes sixteenths.
      const bool lifted = b >= 8;
      for (int s = 0; s < kStepsPerBar; s += lifted && (s % 4 == 2) ? 1 : 2) {
        const int n = (s % 4 == 2) ? root + 12 : root;
        bus.Add(Bass(n, step - step / 8, lifted ? 2200.0f : 1600.0f, 0.45f), at(b, s), 1.0f, 0.0f);
      }
    } else {
      bus.Add(Bass(root, bar / 2 - step / 4, 700.0f, 0.4f), at(b, 0), 1.0f, 0.0f);
      bus.Add(Bass(root + 7, bar / 4, 700.0f, 0.3f), at(b, 8), 1.0f, 0.0f);
      bus.Add(Bass(root, bar / 4 - step / 4, 700.0f, 0.3f), at(b, 12), 1.0f, 0.0f);
    }
  }

  // Pads: every bar in the menu, the lifted half in the game.
  for (int b = 0; b < kBars; ++b) {
    if (cancel.load(std::memory_order_relaxed)) return false;
    if (song.driving && b < 8) continue;
    for (int v = 0; v < 4; ++v) {
      const int n = song.chords[b][v] + 12;
      const float level = song.driving ? 0.06f : 0.09f;
      const float cutoff = song.driving ? 1800.0f : 1400.0f + 60.0f * (b % 4);
      bus.Add(Pad(n, bar, cutoff, level, v % 2 ? 1.0f : -1.0f), at(b, 0), 1.0f,
              v % 2 ? 0.5f : -0.5f);
    }
  }

  // Arpeggios, echoed together.
  EchoGroup arps(bus, step * 3, song.driving ? 0.35f : 0.45f, song.driving ? 0.4f : 0.55f, bar);
  static constexpr std::array<int, 8> kUpDown = {0, 1, 2, 3, 2, 1, 2, 3};
  for (int b = 0; b < kBars; ++b) {
    if (cancel.load(std::memory_order_relaxed)) return false;
    const int every = song.driving ? 1 : 2;
    for (int s = 0; s < kStepsPerBar; s += every) {
      const int i = (s / every) % 8;
      const int octave = song.driving ? (s >= 8 && b >= 8 ? 24 : 12) : 12 * ((s / 8) % 2);
      const int n = song.chords[b][kUpDown[i]] + octave;
      // The first half of the game track opens its filter bar by bar.
      const float bright = song.driving ? 900.0f + 350.0f * std::min(b, 8) : 2500.0f;
      const float level = song.driving ? (s % 4 == 0 ? 0.16f : 0.11f) : 0.12f;
      arps.Add(Pluck(n, bright, song.driving ? 0.09f : 0.25f, level), at(b, s), 1.0f,
               (i % 2 ? 0.35f : -0.35f));
    }
  }
  arps.Finish();

  // The tune, echoed on its own, its notes in the order they start.
  EchoGroup lead(bus, step * (song.driving ? 6 : 4), 0.3f, 0.3f, bar);
  std::vector<Note> notes = song.lead;
  std::stable_sort(notes.begin(), notes.end(), [&](const Note& a, const Note& b) {
    return at(a.bar, a.step) < at(b.bar, b.step);
  });
  for (const Note& n : notes) {
    if (cancel.load(std::memory_order_relaxed)) return false;
    if (song.driving)
      lead.Add(Lead(n.note, n.steps * step - step / 4, 0.22f), at(n.bar, n.step), 1.0f, 0.1f);
    else
      lead.Add(Bell(n.note, 0.2f), at(n.bar, n.step), 1.0f, -0.2f);
  }
  lead.Finish();
  return true;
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

bool MusicComposer::Compose(std::string_view name, std::span<std::int16_t> out,
                            const std::atomic<bool>& cancel) {
  const std::size_t frames = Frames(name);
  if (frames == 0 || out.size() < frames * 2) return false;
  const Song song = name == SoundNames::kGameplay ? Gameplay() : Menu();
  const std::size_t tail = static_cast<std::size_t>(4.0f * kRate);
  Bus bus(frames + tail);
  if (!Sequence(song, bus, cancel)) return false;

  // Off-centre pulses and kicks leave a DC offset: a 20 Hz high-pass takes it out.
  StateVariableFilter dcL(kRate), dcR(kRate);
  dcL.SetCutoff(20, 0.7f);
  dcR.SetCutoff(20, 0.7f);
  for (std::size_t i = 0; i < bus.l.size(); ++i) {
    bus.l[i] = dcL.High(bus.l[i]);
    bus.r[i] = dcR.High(bus.r[i]);
  }
  // What rings past the end belongs to the start of the next time round.
  for (std::size_t i = 0; i < tail; ++i) {
    bus.l[i] += bus.l[frames + i];
    bus.r[i] += bus.r[frames + i];
  }
  // Level the raw mix to a peak of 1, round off the loudest peaks, then settle at 0.7 so the
  // effects have room above the music.
  float raw = 0.0f;
  for (std::size_t i = 0; i < frames; ++i)
    raw = std::max({raw, std::fabs(bus.l[i]), std::fabs(bus.r[i])});
  const float pre = raw > 0.0f ? 1.0f / raw : 1.0f;
  float peak = 0.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    bus.l[i] = platform::Waveshaper::SoftClip(bus.l[i] * pre);
    bus.r[i] = platform::Waveshaper::SoftClip(bus.r[i] * pre);
    peak = std::max({peak, std::fabs(bus.l[i]), std::fabs(bus.r[i])});
  }
  const float gain = peak > 0.0f ? 0.7f / peak : 1.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    out[2 * i] = platform::AudioClip::ToPcm(bus.l[i] * gain);
    out[2 * i + 1] = platform::AudioClip::ToPcm(bus.r[i] * gain);
  }
  return !cancel.load(std::memory_order_relaxed);
}

}  // namespace quorvel

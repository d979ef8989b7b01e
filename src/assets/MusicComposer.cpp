#include "assets/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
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

// A stretch of stereo mix, one buffer per side.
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

// The mix from frame `begin` of the song on, as far as the voices added so far reach: the song
// is built on this window as it slides along, never in a buffer as long as the song.
struct SlidingBus {
  Bus buf{0};
  std::size_t begin = 0;

  // Makes room up to frame `end` of the song.
  void Reach(std::size_t end) {
    if (end > begin + buf.l.size()) {
      buf.l.resize(end - begin, 0.0f);
      buf.r.resize(end - begin, 0.0f);
    }
  }
  // Adds a mono voice at `start` (not before begin) frames of the song, panned like Bus::Add.
  void Add(const std::vector<float>& voice, std::size_t start, float gain, float pan) {
    Reach(start + voice.size());
    buf.Add(voice, start - begin, gain, pan);
  }
  // Forgets the first `n` frames and slides on by as much.
  void Drop(std::size_t n) {
    n = std::min(n, buf.l.size());
    for (std::vector<float>* side : {&buf.l, &buf.r}) {
      std::copy(side->begin() + static_cast<std::ptrdiff_t>(n), side->end(), side->begin());
      std::fill(side->end() - static_cast<std::ptrdiff_t>(n), side->end(), 0.0f);
    }
    begin += n;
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
// bus. Voices come in the order of their start; FlushTo() echoes the group into the mix up to
// a frame that no voice still to come starts before.
class EchoGroup {
 public:
  EchoGroup(SlidingBus& mix, std::size_t delayFrames, float feedback, float wet)
      : mix_(mix),
        dl_(delayFrames, 0.0f),
        dr_(delayFrames, 0.0f),
        tone_(kRate),
        feedback_(feedback),
        wet_(wet) {
    tone_.SetCutoff(3000, 0.6f);
  }

  // Adds a mono voice at `start` frames of the song, panned like Bus::Add.
  void Add(const std::vector<float>& voice, std::size_t start, float gain, float pan) {
    window_.Add(voice, start, gain, pan);
  }

  void FlushTo(std::size_t end) {
    if (end <= window_.begin) return;
    const std::size_t n = end - window_.begin;
    window_.Reach(end);
    mix_.Reach(end);
    const float* wl = window_.buf.l.data();
    const float* wr = window_.buf.r.data();
    float* ml = mix_.buf.l.data() + (window_.begin - mix_.begin);
    float* mr = mix_.buf.r.data() + (window_.begin - mix_.begin);
    for (std::size_t i = 0; i < n; ++i) {
      const float outL = dl_[pos_], outR = dr_[pos_];
      const float in = (wl[i] + wr[i]) * 0.5f;
      dl_[pos_] = tone_.Low(in + outR * feedback_);
      dr_[pos_] = outL * feedback_;
      ml[i] += wl[i] + outL * wet_;
      mr[i] += wr[i] + outR * wet_;
      if (++pos_ == dl_.size()) pos_ = 0;
    }
    window_.Drop(n);
  }

 private:
  SlidingBus& mix_;
  std::vector<float> dl_, dr_;
  StateVariableFilter tone_;
  float feedback_, wet_;
  SlidingBus window_;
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

// One voice of the song: where it starts, which part of the mix it goes to, and how to make it
// (made only when the song gets there).
enum class Part : std::uint8_t { Mix, Arpeggios, Tune };
struct Event {
  std::size_t start;
  Part part;
  float gain, pan;
  std::function<std::vector<float>()> make;
};

// Sequences the song into its voices, in the order they start (voices that start together in
// the order they were written).
std::vector<Event> Sequence(const Song& song) {
  std::vector<Event> events;
  const auto add = [&events](Part part, std::function<std::vector<float>()> make, std::size_t start,
                             float gain, float pan) {
    events.push_back({start, part, gain, pan, std::move(make)});
  };
  const auto bus = [&add](std::function<std::vector<float>()> make, std::size_t start, float gain,
                          float pan) { add(Part::Mix, std::move(make), start, gain, pan); };
  const std::size_t step = static_cast<std::size_t>(song.framesPerStep);
  const std::size_t bar = step * kStepsPerBar;
  std::uint32_t seed = 12345u;
  const auto at = [&](int b, int s) { return static_cast<std::size_t>(b) * bar + s * step; };

  // Drums and percussion.
  const float kickLevel = song.driving ? 0.9f : 0.55f;
  const auto kick = [kickLevel] { return Kick(kickLevel); };
  const float crashLevel = song.driving ? 0.22f : 0.12f;
  const auto crash = [crashLevel] { return Crash(crashLevel, 777u); };
  for (int b = 0; b < kBars; ++b) {
    const bool fill = (b % 8) == 7;
    if (b % 8 == 0) bus(crash, at(b, 0), 1.0f, 0.3f);
    for (int s = 0; s < kStepsPerBar; ++s) {
      if (song.driving) {
        if (s % 4 == 0) bus(kick, at(b, s), 1.0f, 0.0f);
        if (s == 4 || s == 12 || (fill && s >= 12)) {
          const float level = fill && s > 12 ? 0.35f + 0.1f * (s - 12) : 0.5f;
          bus([level, n = ++seed] { return Snare(level, n); }, at(b, s), 1.0f, -0.1f);
        }
        if (s % 2 == 0) {
          const float level = s % 4 == 2 ? 0.22f : 0.12f;
          const bool open = s == 14;
          bus([level, open, n = ++seed] { return Hat(level, open, n); }, at(b, s), 1.0f, 0.35f);
        }
      } else {
        if (b >= 4 && (s == 0 || s == 10)) bus(kick, at(b, s), 1.0f, 0.0f);
        if (b >= 4 && s == 8) bus([n = ++seed] { return Snare(0.18f, n); }, at(b, s), 1.0f, -0.15f);
        if (b >= 8 && s % 2 == 0) {
          const bool open = s == 6 || s == 14;
          bus([open, n = ++seed] { return Hat(0.07f, open, n); }, at(b, s), 1.0f, 0.4f);
        }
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
        bus([n, len = step - step / 8, bright] { return Bass(n, len, bright, 0.45f); }, at(b, s),
            1.0f, 0.0f);
      }
    } else {
      bus([root, len = bar / 2 - step / 4] { return Bass(root, len, 700.0f, 0.4f); }, at(b, 0),
          1.0f, 0.0f);
      bus([root, len = bar / 4] { return Bass(root + 7, len, 700.0f, 0.3f); }, at(b, 8), 1.0f,
          0.0f);
      bus([root, len = bar / 4 - step / 4] { return Bass(root, len, 700.0f, 0.3f); }, at(b, 12),
          1.0f, 0.0f);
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
      bus([n, bar, cutoff, level, spread] { return Pad(n, bar, cutoff, level, spread); }, at(b, 0),
          1.0f, v % 2 ? 0.5f : -0.5f);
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
      add(
          Part::Arpeggios, [n, bright, decay, level] { return Pluck(n, bright, decay, level); },
          at(b, s), 1.0f, (i % 2 ? 0.35f : -0.35f));
    }
  }

  // The tune, echoed on its own, its notes in the order they start.
  std::vector<Note> notes = song.lead;
  std::stable_sort(notes.begin(), notes.end(), [&](const Note& a, const Note& b) {
    return at(a.bar, a.step) < at(b.bar, b.step);
  });
  for (const Note& n : notes) {
    if (song.driving)
      add(
          Part::Tune,
          [note = n.note, len = n.steps * step - step / 4] { return Lead(note, len, 0.22f); },
          at(n.bar, n.step), 1.0f, 0.1f);
    else
      add(
          Part::Tune, [note = n.note] { return Bell(note, 0.2f); }, at(n.bar, n.step), 1.0f, -0.2f);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.start < b.start; });
  return events;
}

// The song's mix as it goes, a block at a time, with the DC offset taken out: each voice is
// made when the song reaches its start and lives only while it sounds.
class SongStream {
 public:
  explicit SongStream(const Song& song)
      : events_(Sequence(song)),
        arps_(mix_, static_cast<std::size_t>(song.framesPerStep) * 3, song.driving ? 0.35f : 0.45f,
              song.driving ? 0.4f : 0.55f),
        tune_(mix_, static_cast<std::size_t>(song.framesPerStep) * (song.driving ? 6 : 4), 0.3f,
              0.3f),
        dcL_(kRate),
        dcR_(kRate) {
    // Off-centre pulses and kicks leave a DC offset: a 20 Hz high-pass takes it out.
    dcL_.SetCutoff(20, 0.7f);
    dcR_.SetCutoff(20, 0.7f);
  }

  // The next l.size() frames (r as long).
  void Next(std::span<float> l, std::span<float> r) {
    const std::size_t end = mix_.begin + l.size();
    for (; next_ < events_.size() && events_[next_].start < end; ++next_) {
      const Event& e = events_[next_];
      const std::vector<float> voice = e.make();
      if (e.part == Part::Mix)
        mix_.Add(voice, e.start, e.gain, e.pan);
      else
        (e.part == Part::Arpeggios ? arps_ : tune_).Add(voice, e.start, e.gain, e.pan);
    }
    arps_.FlushTo(end);
    tune_.FlushTo(end);
    mix_.Reach(end);
    for (std::size_t i = 0; i < l.size(); ++i) {
      l[i] = dcL_.High(mix_.buf.l[i]);
      r[i] = dcR_.High(mix_.buf.r[i]);
    }
    mix_.Drop(l.size());
  }

 private:
  std::vector<Event> events_;
  std::size_t next_ = 0;
  SlidingBus mix_;
  EchoGroup arps_, tune_;
  StateVariableFilter dcL_, dcR_;
};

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
  // What rings past the end belongs to the start of the next time round: the first `tail`
  // frames are held (mixed with the end's echo) until the end has been heard.
  const std::size_t tail = static_cast<std::size_t>(4.0f * kRate);
  constexpr std::size_t kBlock = 8192;
  std::vector<float> blockL(kBlock), blockR(kBlock);
  Bus head(tail);

  // First time through: the head, and the loudest point of the raw mix.
  float raw = 0.0f;
  {
    SongStream stream(song);
    for (std::size_t at = 0; at < frames + tail; at += kBlock) {
      if (cancel.load(std::memory_order_relaxed)) return false;
      const std::size_t n = std::min(kBlock, frames + tail - at);
      stream.Next({blockL.data(), n}, {blockR.data(), n});
      for (std::size_t i = 0; i < n; ++i) {
        const std::size_t k = at + i;
        if (k < tail) {
          head.l[k] = blockL[i];
          head.r[k] = blockR[i];
        } else if (k < frames) {
          raw = std::max({raw, std::fabs(blockL[i]), std::fabs(blockR[i])});
        } else {
          head.l[k - frames] += blockL[i];
          head.r[k - frames] += blockR[i];
        }
      }
    }
    for (std::size_t i = 0; i < tail; ++i)
      raw = std::max({raw, std::fabs(head.l[i]), std::fabs(head.r[i])});
  }
  // Level the raw mix to a peak of 1, round off the loudest peaks, then settle at 0.7 so the
  // effects have room above the music. The rounding keeps the order of levels, so the loudest
  // point stays the loudest.
  const float pre = raw > 0.0f ? 1.0f / raw : 1.0f;
  const float peak = std::fabs(platform::Waveshaper::SoftClip(raw * pre));
  const float gain = peak > 0.0f ? 0.7f / peak : 1.0f;
  const auto write = [&](std::size_t k, float l, float r) {
    out[2 * k] = platform::AudioClip::ToPcm(platform::Waveshaper::SoftClip(l * pre) * gain);
    out[2 * k + 1] = platform::AudioClip::ToPcm(platform::Waveshaper::SoftClip(r * pre) * gain);
  };
  for (std::size_t k = 0; k < tail; ++k) write(k, head.l[k], head.r[k]);

  // Second time through: the rest of the loop, levelled.
  SongStream stream(song);
  for (std::size_t at = 0; at < frames; at += kBlock) {
    if (cancel.load(std::memory_order_relaxed)) return false;
    const std::size_t n = std::min(kBlock, frames - at);
    stream.Next({blockL.data(), n}, {blockR.data(), n});
    for (std::size_t i = at < tail ? tail - at : 0; i < n; ++i) write(at + i, blockL[i], blockR[i]);
  }
  return !cancel.load(std::memory_order_relaxed);
}

}  // namespace quorvel

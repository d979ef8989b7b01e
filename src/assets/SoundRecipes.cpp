#include "assets/SoundRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "assets/SoundNames.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/NoiseGenerator.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/StateVariableFilter.h"
#include "platform/audio/Waveshaper.h"

namespace quorvel {

namespace {

using platform::Envelope;
using platform::NoiseGenerator;
using platform::Oscillator;
using platform::StateVariableFilter;
using Wave = Oscillator::Wave;
using Samples = std::vector<float>;

constexpr float kRate = static_cast<float>(SoundRecipes::kSampleRate);
constexpr float kTwoPi = 6.2831853f;

// Calls fn(t) once per sample for `seconds` and keeps what it returns.
template <class F>
Samples Render(float seconds, F&& fn) {
  Samples s(static_cast<std::size_t>(std::lround(seconds * kRate)));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = fn(static_cast<float>(i) / kRate);
  return s;
}

// Mixes `add` into `into` starting `offset` seconds in, growing `into` when needed.
void MixAt(Samples& into, const Samples& add, float offset = 0.0f, float gain = 1.0f) {
  const auto start = static_cast<std::size_t>(std::lround(offset * kRate));
  if (into.size() < start + add.size()) into.resize(start + add.size(), 0.0f);
  for (std::size_t i = 0; i < add.size(); ++i) into[start + i] += add[i] * gain;
}

// Exponential glide from `from` to `to` Hz over `duration` seconds, holding `to` after.
float Glide(float t, float from, float to, float duration) {
  const float u = std::clamp(t / duration, 0.0f, 1.0f);
  return from * std::pow(to / from, u);
}

// Equal-tempered pitch of a MIDI note number.
float Midi(float note) {
  return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// A short stable seed per recipe, so two recipes never share their noise.
std::uint32_t SeedOf(std::string_view name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h ? h : 1u;
}

// Takes out any DC offset (off-centre pulses leave one).
void RemoveDc(Samples& s) {
  StateVariableFilter dc(kRate);
  dc.SetCutoff(20, 0.7f);
  for (float& v : s) v = dc.High(v);
}

// Scales to `peak`.
void Level(Samples& s, float peak) {
  float max = 0.0f;
  for (float v : s) max = std::max(max, std::fabs(v));
  if (max > 0.0f) {
    const float g = peak / max;
    for (float& v : s) v *= g;
  }
}

// Takes out DC, scales to `peak` and softens the first and last milliseconds so no clip starts
// or ends with a click.
void Finish(Samples& s, float peak) {
  RemoveDc(s);
  Level(s, peak);
  const std::size_t in = std::min<std::size_t>(s.size(), 48);
  const std::size_t out = std::min<std::size_t>(s.size(), 480);
  for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

// Turns a render of loop + `crossfade` seconds into a seamless loop: the extra tail is blended
// over the head (equal power, the material is noisy), so the last sample runs into the first.
void MakeLoop(Samples& s, float crossfade) {
  RemoveDc(s);  // before closing the loop, so the filter's start-up is blended away
  const auto fade = static_cast<std::size_t>(std::lround(crossfade * kRate));
  const std::size_t length = s.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(fade);
    s[i] = s[i] * std::sqrt(u) + s[length + i] * std::sqrt(1.0f - u);
  }
  s.resize(length);
}

// Gentle saturation that keeps small signals linear.
float Saturate(float x) {
  return platform::Waveshaper::SoftClip(x);
}

// ---- Building blocks ---------------------------------------------------------------------

// An explosion: a noise blast whose lowpass closes as it fades, a falling sub boom and, for
// the fiery ones, sparse crackles.
struct Blast {
  float seconds;
  float brightness;  // starting lowpass cutoff, Hz
  float boomHz;      // pitch of the thump
  float decay;       // time constant of the body, s
  float crackle;     // 0..1, density and level of the crackles
};

Samples Explosion(const Blast& b, std::uint32_t seed) {
  NoiseGenerator noise(seed);
  NoiseGenerator sparks(seed * 7u + 3u);
  StateVariableFilter body(kRate), crackles(kRate);
  Oscillator boom(Wave::Sine, kRate);
  crackles.SetCutoff(2500, 1.5f);
  float crackleEnv = 0.0f;
  float bodyEnv = 0.0f, boomEnv = 0.0f, boomHz = 0.0f, crackleFade = 0.0f;
  int n = 0;
  return Render(b.seconds, [&](float t) {
    // The slow-moving shapes are worked out every 16 samples (3 kHz is plenty for them).
    if ((n++ & 15) == 0) {
      body.SetCutoff(Glide(t, b.brightness, 120.0f, b.seconds * 0.7f), 0.9f);
      bodyEnv = Envelope::Percussive(t, 0.004f, b.decay) +
                Envelope::Percussive(t, 0.01f, b.decay * 2.5f) * 0.35f;
      boomEnv = Envelope::Percussive(t, 0.002f, b.decay * 0.6f) * 0.9f;
      boomHz = Glide(t, b.boomHz * 2.2f, b.boomHz * 0.6f, 0.35f);
      crackleFade = Envelope::Percussive(t, 0.0f, b.seconds * 0.45f) * b.crackle * 1.6f;
    }
    float x = body.Low(noise.Pink() * 2.0f) * bodyEnv + boom.Next(boomHz) * boomEnv;
    if (b.crackle > 0.0f) {
      if (sparks.White() > 1.0f - 0.0016f * b.crackle) crackleEnv = 1.0f;
      crackleEnv *= 0.996f;
      x += crackles.Band(noise.White()) * crackleEnv * crackleFade;
    }
    return Saturate(x * 1.4f);
  });
}

// A laser: a pulse wave gliding down through a closing lowpass.
Samples Laser(float seconds, float from, float to, float glide, float width, float decay,
              std::uint32_t seed) {
  Oscillator osc(Wave::Square, kRate);
  Oscillator sub(Wave::Triangle, kRate);
  StateVariableFilter lp(kRate);
  NoiseGenerator noise(seed);
  return Render(seconds, [&](float t) {
    const float f = Glide(t, from, to, glide);
    lp.SetCutoff(Glide(t, 9000.0f, 1200.0f, seconds), 1.2f);
    float x = osc.Next(f, width) * 0.7f + sub.Next(f * 0.5f) * 0.3f;
    x += noise.White() * Envelope::Percussive(t, 0.0f, 0.004f) * 0.6f;
    return lp.Low(x) * Envelope::Percussive(t, 0.002f, decay);
  });
}

// A bell-like chime: a sine with a quieter inharmonic partial, fading exponentially.
Samples Chime(float seconds, float hz, float decay) {
  Oscillator a(Wave::Sine, kRate), b(Wave::Sine, kRate), c(Wave::Sine, kRate);
  float env = 0.0f, second = 0.0f, third = 0.0f;
  int n = 0;
  return Render(seconds, [&](float t) {
    if ((n++ & 7) == 0) {
      env = Envelope::Percussive(t, 0.003f, decay);
      second = 0.4f * std::exp(-t * 8.0f);
      third = 0.25f * std::exp(-t * 14.0f);
    }
    return (a.Next(hz) + second * b.Next(hz * 2.0f) + third * c.Next(hz * 2.76f)) * env;
  });
}

// A plucked synth note (pulse through a lowpass with its own envelope).
Samples Pluck(float seconds, float hz, Wave wave, float brightness, float decay) {
  Oscillator osc(wave, kRate), det(wave, kRate, 0.37f);
  StateVariableFilter lp(kRate);
  int n = 0;
  return Render(seconds, [&](float t) {
    if ((n++ & 7) == 0) lp.SetCutoff(300.0f + brightness * std::exp(-t / (decay * 0.6f)), 1.4f);
    const float x = osc.Next(hz, 0.35f) + det.Next(hz * 1.006f, 0.35f);
    return lp.Low(x * 0.5f) * Envelope::Percussive(t, 0.002f, decay);
  });
}

// A sweep of resonant band-passed noise, the airy body of warps and whooshes.
Samples Whoosh(float seconds, float from, float to, float q, std::uint32_t seed) {
  NoiseGenerator noise(seed);
  StateVariableFilter bp(kRate);
  int n = 0;
  return Render(seconds, [&](float t) {
    if ((n++ & 7) == 0) bp.SetCutoff(Glide(t, from, to, seconds), q);
    return bp.Band(noise.White());
  });
}

// ---- Ship ----------------------------------------------------------------------------------

Samples PlayerBullet() {
  return Laser(0.16f, 1500.0f, 320.0f, 0.12f, 0.3f, 0.05f, SeedOf(SoundNames::kPlayerBullet));
}

// Engine thrust: a loop of rumbling pink noise with a slow flutter.
Samples Trust() {
  NoiseGenerator noise(SeedOf(SoundNames::kTrust));
  StateVariableFilter lp(kRate), rumble(kRate);
  lp.SetCutoff(700, 0.8f);
  rumble.SetCutoff(110, 2.0f);
  Oscillator flutter(Wave::Sine, kRate);
  Samples s = Render(2.0f + 0.25f, [&](float) {
    const float n = noise.Pink();
    const float wobble = 1.0f + 0.12f * flutter.Next(6.0f);
    return (lp.Low(n) * 1.2f + rumble.Band(n) * 2.0f) * wobble;
  });
  MakeLoop(s, 0.25f);
  return s;
}

// The ship breaking up: a big blast under a falling zap.
Samples PlayerDeath() {
  Samples s = Explosion({1.8f, 4000.0f, 55.0f, 0.4f, 0.6f}, SeedOf(SoundNames::kPlayerDeath));
  Oscillator zap(Wave::Square, kRate);
  Oscillator wobble(Wave::Sine, kRate);
  MixAt(s,
        Render(0.9f,
               [&](float t) {
                 const float f = Glide(t, 900.0f, 50.0f, 0.9f) * (1.0f + 0.08f * wobble.Next(23));
                 return zap.Next(f, 0.4f) * Envelope::Percussive(t, 0.002f, 0.3f) * 0.35f;
               }),
        0.0f);
  return s;
}

// Jumping out: a rising warp, swelling to a sudden cut-off.
Samples HyperspaceIn() {
  Samples s = Whoosh(0.9f, 250.0f, 7000.0f, 3.0f, SeedOf(SoundNames::kHyperspaceIn));
  Oscillator tone(Wave::Triangle, kRate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float swell = std::min(t / 0.75f, 1.0f);
    const float cut = t > 0.78f ? std::exp(-(t - 0.78f) / 0.03f) : 1.0f;
    s[i] = (s[i] * 1.5f + tone.Next(Glide(t, 180.0f, 2200.0f, 0.8f)) * 0.35f) * swell * swell * cut;
  }
  return s;
}

// Arriving: a pop, then a falling warp that settles.
Samples HyperSpaceOut() {
  Samples s = Whoosh(0.8f, 7000.0f, 200.0f, 3.0f, SeedOf(SoundNames::kHyperSpaceOut));
  Oscillator tone(Wave::Triangle, kRate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = Envelope::Percussive(t, 0.003f, 0.28f);
    s[i] = (s[i] * 1.5f + tone.Next(Glide(t, 2000.0f, 150.0f, 0.6f)) * 0.35f) * env;
  }
  Oscillator pop(Wave::Sine, kRate);
  MixAt(s, Render(0.08f, [&](float t) {
          return pop.Next(Glide(t, 600, 90, 0.06f)) * Envelope::Percussive(t, 0.0f, 0.02f);
        }));
  return s;
}

// ---- Hazards and enemies -------------------------------------------------------------------

// A bullet striking rock: a dull thud with a gritty click.
Samples Impact() {
  NoiseGenerator noise(SeedOf(SoundNames::kImpact));
  StateVariableFilter hp(kRate);
  hp.SetCutoff(2500, 0.7f);
  Oscillator thud(Wave::Sine, kRate);
  return Render(0.14f, [&](float t) {
    return thud.Next(Glide(t, 220.0f, 70.0f, 0.06f)) * Envelope::Percussive(t, 0.001f, 0.035f) +
           hp.High(noise.White()) * Envelope::Percussive(t, 0.0f, 0.008f) * 0.7f;
  });
}

Samples SmallAsteroids() {
  return Explosion({0.45f, 5500.0f, 120.0f, 0.08f, 0.2f},
                   SeedOf(SoundNames::kSmallAsteroidsExplosions));
}

Samples UltraAsteroids() {
  return Explosion({0.9f, 4000.0f, 75.0f, 0.2f, 0.35f},
                   SeedOf(SoundNames::kUltraAsteroidsExplosions));
}

Samples RedAsteroid() {
  return Explosion({1.2f, 3500.0f, 62.0f, 0.26f, 1.0f}, SeedOf(SoundNames::kRedAsteroidExplosion));
}

Samples HyperAsteroids() {
  Samples s =
      Explosion({1.6f, 3000.0f, 45.0f, 0.42f, 0.6f}, SeedOf(SoundNames::kHyperAsteroidsExplosions));
  NoiseGenerator noise(SeedOf(SoundNames::kHyperAsteroidsExplosions) + 11u);
  StateVariableFilter sub(kRate);
  sub.SetCutoff(70, 1.0f);
  MixAt(s, Render(1.6f, [&](float t) {
          return sub.Low(noise.White()) * 6.0f * Envelope::Percussive(t, 0.05f, 0.5f);
        }));
  return s;
}

// Several blasts one after the other over a long rumble: the boss coming apart.
Samples BossExplosion() {
  const std::uint32_t seed = SeedOf(SoundNames::kBossExplosion);
  Samples s = Explosion({2.6f, 2500.0f, 40.0f, 0.7f, 0.8f}, seed);
  MixAt(s, Explosion({1.0f, 5000.0f, 90.0f, 0.18f, 0.5f}, seed + 1u), 0.35f, 0.7f);
  MixAt(s, Explosion({1.2f, 4500.0f, 70.0f, 0.25f, 0.5f}, seed + 2u), 0.8f, 0.8f);
  MixAt(s, Explosion({1.8f, 3500.0f, 50.0f, 0.45f, 0.7f}, seed + 3u), 1.3f, 1.0f);
  for (float& v : s) v = Saturate(v * 0.8f);
  return s;
}

// A saucer going down: a blast under a falling, wobbling siren.
Samples UfoExplosion() {
  Samples s = Explosion({1.0f, 4500.0f, 80.0f, 0.22f, 0.5f}, SeedOf(SoundNames::kUfoExplosion));
  Oscillator siren(Wave::Triangle, kRate), lfo(Wave::Sine, kRate);
  MixAt(s, Render(0.7f, [&](float t) {
          const float f = Glide(t, 1400.0f, 200.0f, 0.7f) * (1.0f + 0.1f * lfo.Next(18.0f));
          return siren.Next(f) * Envelope::Percussive(t, 0.002f, 0.22f) * 0.4f;
        }));
  return s;
}

// A metallic hazard bursting: a blast with a ringing resonance.
Samples SpecialHazardExplosion() {
  const std::uint32_t seed = SeedOf(SoundNames::kSpecialHazardExplosion);
  Samples s = Explosion({1.1f, 4500.0f, 65.0f, 0.25f, 0.4f}, seed);
  Oscillator a(Wave::Sine, kRate), b(Wave::Sine, kRate), c(Wave::Sine, kRate);
  MixAt(s, Render(1.1f, [&](float t) {
          const float env = Envelope::Percussive(t, 0.001f, 0.3f);
          return (a.Next(523.0f) + 0.7f * b.Next(1247.0f) + 0.5f * c.Next(1893.0f)) * env * 0.18f;
        }));
  return s;
}

Samples PortalerHyperSpace() {
  Oscillator carrier(Wave::Sine, kRate), mod(Wave::Sine, kRate), lfo(Wave::Triangle, kRate);
  NoiseGenerator noise(SeedOf(SoundNames::kPortalerHyperSpace));
  StateVariableFilter bp(kRate);
  int n = 0;
  return Render(1.0f, [&](float t) {
    if ((n++ & 7) == 0) bp.SetCutoff(Glide(t, 600.0f, 4000.0f, 1.0f), 4.0f);
    const float vib = 1.0f + (0.05f + 0.2f * t) * lfo.Next(9.0f + 10.0f * t);
    const float f = 500.0f * vib;
    const float x = carrier.Next(f + 300.0f * mod.Next(f * 1.5f));
    return (x * 0.6f + bp.Band(noise.White()) * 0.8f) * Envelope::Window(t, 1.0f, 0.15f);
  });
}

// The boss's heavy cannon: a thick saw glide with a sub punch.
Samples BossShoot() {
  Oscillator saw(Wave::Saw, kRate), saw2(Wave::Saw, kRate, 0.5f), sub(Wave::Sine, kRate);
  StateVariableFilter lp(kRate);
  return Render(0.42f, [&](float t) {
    const float f = Glide(t, 520.0f, 70.0f, 0.3f);
    lp.SetCutoff(Glide(t, 5000.0f, 400.0f, 0.35f), 2.5f);
    const float x = lp.Low(saw.Next(f) + saw2.Next(f * 1.01f)) * 0.6f +
                    sub.Next(f * 0.5f) * 0.6f * Envelope::Percussive(t, 0.002f, 0.12f);
    return Saturate(x * 1.5f) * Envelope::Percussive(t, 0.003f, 0.13f);
  });
}

// A roar: a buzzing voice through two sweeping vowel formants, with breath. `variant` picks
// the pitch contour and vowels.
Samples BossScream(int variant) {
  const float base = std::array{95.0f, 120.0f, 80.0f}[variant];
  const float f1a = std::array{700.0f, 800.0f, 600.0f}[variant];
  const float f1b = std::array{400.0f, 300.0f, 750.0f}[variant];
  const float f2a = std::array{1200.0f, 1600.0f, 1000.0f}[variant];
  const float f2b = std::array{800.0f, 900.0f, 1400.0f}[variant];
  const float seconds = std::array{1.4f, 1.2f, 1.6f}[variant];
  Oscillator voice(Wave::Saw, kRate), voice2(Wave::Saw, kRate, 0.3f), vib(Wave::Sine, kRate);
  NoiseGenerator noise(SeedOf(SoundNames::kBossScream1) + static_cast<std::uint32_t>(variant));
  StateVariableFilter form1(kRate), form2(kRate), grit(kRate);
  grit.SetCutoff(1800, 0.8f);
  int n = 0;
  return Render(seconds, [&](float t) {
    const float u = t / seconds;
    if ((n++ & 7) == 0) {
      form1.SetCutoff(f1a + (f1b - f1a) * u, 6.0f);
      form2.SetCutoff(f2a + (f2b - f2a) * u, 7.0f);
    }
    const float bend = 1.0f + 0.5f * std::sin(3.14159f * u) - 0.25f * u;
    const float f = base * bend * (1.0f + 0.04f * vib.Next(7.0f + 5.0f * u));
    const float src = voice.Next(f) + voice2.Next(f * 1.013f) + grit.Low(noise.White()) * 0.8f;
    const float x = form1.Band(src) * 1.2f + form2.Band(src) * 0.8f;
    return Saturate(x * 2.0f) * Envelope::Window(t, seconds, 0.12f) * (1.0f - 0.5f * u);
  });
}

Samples UfoShoot() {
  Oscillator osc(Wave::Triangle, kRate), vib(Wave::Sine, kRate);
  return Render(0.22f, [&](float t) {
    const float f = Glide(t, 1100.0f, 380.0f, 0.18f) * (1.0f + 0.06f * vib.Next(40.0f));
    return osc.Next(f) * Envelope::Percussive(t, 0.002f, 0.07f);
  });
}

// A saucer blinking away: a quick rising warp with a bubbling tone.
Samples UfoHyperspaceJump() {
  Samples s = Whoosh(0.6f, 400.0f, 6000.0f, 5.0f, SeedOf(SoundNames::kUfoHyperspaceJump));
  Oscillator tone(Wave::Square, kRate), lfo(Wave::Square, kRate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f = Glide(t, 300.0f, 1800.0f, 0.5f) * (1.0f + 0.15f * lfo.Next(30.0f));
    s[i] = (s[i] * 1.2f + tone.Next(f, 0.5f) * 0.15f) * Envelope::Window(t, 0.6f, 0.08f);
  }
  return s;
}

// The seeker's hum: two close sines beating under a soft buzz, looping.
Samples SeekerHum() {
  Oscillator a(Wave::Sine, kRate), b(Wave::Sine, kRate), buzz(Wave::Square, kRate);
  Oscillator lfo(Wave::Sine, kRate);
  StateVariableFilter lp(kRate);
  lp.SetCutoff(600, 1.0f);
  // 2 s loop: the beat (3 Hz), the tremolo (4 Hz) and every pitch make whole cycles.
  Samples s = Render(2.0f + 0.2f, [&](float) {
    const float trem = 0.8f + 0.2f * lfo.Next(4.0f);
    return (a.Next(180.0f) + b.Next(183.0f) + lp.Low(buzz.Next(90.0f, 0.3f)) * 0.4f) * trem;
  });
  MakeLoop(s, 0.2f);
  return s;
}

// The special hazard's drone: a low hum and a slowly circling whoosh, looping.
Samples SpecialHazardHum() {
  NoiseGenerator noise(SeedOf(SoundNames::kSpecialHazardHum));
  StateVariableFilter bp(kRate);
  Oscillator drone(Wave::Triangle, kRate), lfo(Wave::Sine, kRate);
  int n = 0;
  Samples s = Render(2.0f + 0.25f, [&](float) {
    const float l = lfo.Next(1.0f);
    if ((n++ & 15) == 0) bp.SetCutoff(900.0f + 600.0f * l, 3.0f);
    return drone.Next(65.0f) * 0.5f + bp.Band(noise.White()) * (0.6f + 0.3f * l);
  });
  MakeLoop(s, 0.25f);
  return s;
}

// ---- Power-ups and pick-ups ------------------------------------------------------------------

// A magnetic pull: a buzzing drone whose filter wobbles faster and faster.
Samples Magnet() {
  Oscillator buzz(Wave::Square, kRate), lfo(Wave::Sine, kRate), hum(Wave::Sine, kRate);
  StateVariableFilter lp(kRate);
  return Render(0.9f, [&](float t) {
    const float w = lfo.Next(6.0f + 18.0f * t);
    lp.SetCutoff(500.0f + 1500.0f * (0.5f + 0.5f * w), 4.0f);
    const float x =
        lp.Low(buzz.Next(110.0f, 0.4f)) * 0.7f + hum.Next(Glide(t, 220, 440, 0.9f)) * 0.3f;
    return x * Envelope::Window(t, 0.9f, 0.1f);
  });
}

// The seismic charge: a deep boom, a shock wave and a long rumble.
Samples Seismic() {
  const std::uint32_t seed = SeedOf(SoundNames::kSeismic);
  Samples s = Explosion({2.4f, 1800.0f, 38.0f, 0.6f, 0.3f}, seed);
  NoiseGenerator noise(seed + 5u);
  StateVariableFilter lp(kRate);
  lp.SetCutoff(140, 1.2f);
  Oscillator sub(Wave::Sine, kRate);
  MixAt(s, Render(2.4f, [&](float t) {
          return (lp.Low(noise.White()) * 5.0f + sub.Next(Glide(t, 60, 28, 1.5f)) * 0.6f) *
                 Envelope::Percussive(t, 0.08f, 0.8f);
        }));
  MixAt(s, Whoosh(0.8f, 3000.0f, 300.0f, 2.0f, seed + 9u), 0.05f, 0.5f);
  for (float& v : s) v = Saturate(v);
  return s;
}

// Three sines gliding as a chord, shimmering with tremolo; rising for on, falling for off.
Samples ShieldSweep(float seconds, float fromScale, float toScale, std::uint32_t seed) {
  Oscillator a(Wave::Sine, kRate), b(Wave::Sine, kRate), c(Wave::Sine, kRate);
  Oscillator trem(Wave::Sine, kRate);
  NoiseGenerator noise(seed);
  StateVariableFilter hp(kRate);
  hp.SetCutoff(5000, 0.7f);
  return Render(seconds, [&](float t) {
    const float k = Glide(t, fromScale, toScale, seconds * 0.8f);
    const float x =
        a.Next(Midi(64) * k) + b.Next(Midi(71) * k) * 0.8f + c.Next(Midi(76) * k) * 0.6f;
    const float shimmer = 0.75f + 0.25f * trem.Next(14.0f);
    return (x * shimmer + hp.High(noise.White()) * 0.12f) * Envelope::Window(t, seconds, 0.05f) *
           (1.0f - 0.6f * t / seconds);
  });
}

Samples ShieldOn() {
  return ShieldSweep(0.6f, 0.5f, 1.0f, SeedOf(SoundNames::kShieldOn));
}
Samples ShieldOff() {
  return ShieldSweep(0.5f, 1.0f, 0.45f, SeedOf(SoundNames::kShieldOff));
}

// Launching the black hole: a charged, resonant zap.
Samples SingularityShoot() {
  Oscillator carrier(Wave::Saw, kRate), mod(Wave::Sine, kRate);
  StateVariableFilter lp(kRate);
  return Render(0.5f, [&](float t) {
    const float f = Glide(t, 1800.0f, 90.0f, 0.4f);
    lp.SetCutoff(Glide(t, 6000.0f, 300.0f, 0.45f), 6.0f);
    const float x = carrier.Next(f * (1.0f + 0.5f * mod.Next(f * 0.25f)));
    return Saturate(lp.Low(x) * 1.5f) * Envelope::Percussive(t, 0.002f, 0.15f);
  });
}

// The black hole: a low swirling drone that draws in and collapses.
Samples Singularity() {
  Oscillator saw(Wave::Saw, kRate), saw2(Wave::Saw, kRate, 0.5f), sub(Wave::Sine, kRate);
  Oscillator swirl(Wave::Sine, kRate);
  NoiseGenerator noise(SeedOf(SoundNames::kSingularity));
  StateVariableFilter lp(kRate), air(kRate);
  int n = 0;
  return Render(2.5f, [&](float t) {
    const float s = swirl.Next(1.5f + 2.0f * t);
    if ((n++ & 7) == 0) {
      lp.SetCutoff(400.0f + 900.0f * (0.5f + 0.5f * s), 5.0f);
      air.SetCutoff(1500.0f + 1000.0f * s, 3.0f);
    }
    const float f = Glide(t, 70.0f, 38.0f, 2.5f);
    const float x = lp.Low(saw.Next(f) + saw2.Next(f * 1.02f)) * 0.6f + sub.Next(f) * 0.5f +
                    air.Band(noise.White()) * 0.4f;
    return Saturate(x * 1.3f) * Envelope::Window(t, 2.5f, 0.3f);
  });
}

// Double shot picked up: two quick blips and a chime above them.
Samples DoubleShoot() {
  Samples s = Laser(0.12f, 900.0f, 1800.0f, 0.08f, 0.5f, 0.04f, SeedOf(SoundNames::kDoubleShoot));
  MixAt(s, Laser(0.12f, 1200.0f, 2400.0f, 0.08f, 0.5f, 0.04f, SeedOf(SoundNames::kDoubleShoot) + 1),
        0.09f);
  MixAt(s, Chime(0.35f, Midi(88), 0.12f), 0.18f, 0.5f);
  return s;
}

// An arpeggio of chimes: one note every `step` seconds.
Samples Arpeggio(std::initializer_list<float> notes, float step, float decay, float tail) {
  Samples s;
  float at = 0.0f;
  for (float note : notes) {
    MixAt(s, Chime(decay * 5.0f + tail, Midi(note), decay), at);
    at += step;
  }
  return s;
}

Samples Bonus() {
  return Arpeggio({84, 88, 91, 96}, 0.06f, 0.1f, 0.0f);
}

// A star: two high chime notes, a different interval for each member of the group.
Samples Star(int variant) {
  const float first = std::array{88.0f, 91.0f, 86.0f}[variant];
  const float second = std::array{95.0f, 96.0f, 93.0f}[variant];
  Samples s = Chime(0.3f, Midi(first), 0.06f);
  MixAt(s, Chime(0.3f, Midi(second), 0.07f), 0.05f);
  return s;
}

// Shop unlocks: short fanfares, one timbre each.
Samples UnlockedColor() {
  Samples s;
  const std::array<float, 4> notes = {72, 76, 79, 84};
  for (std::size_t i = 0; i < notes.size(); ++i)
    MixAt(s, Pluck(0.5f, Midi(notes[i]), Wave::Square, 5000.0f, 0.18f), 0.07f * i);
  MixAt(s, Chime(0.6f, Midi(96), 0.15f), 0.28f, 0.4f);
  return s;
}

Samples UnlockedRadiance() {
  Samples s = Arpeggio({79, 83, 86, 91, 95}, 0.05f, 0.14f, 0.1f);
  Oscillator shimmer(Wave::Sine, kRate), trem(Wave::Sine, kRate);
  MixAt(s, Render(0.8f, [&](float t) {
          return shimmer.Next(Midi(103)) * (0.5f + 0.5f * trem.Next(12.0f)) *
                 Envelope::Window(t, 0.8f, 0.2f) * 0.15f;
        }));
  return s;
}

Samples UnlockedSkin() {
  Samples s;
  const std::array<float, 3> notes = {67, 72, 76};
  for (std::size_t i = 0; i < notes.size(); ++i)
    MixAt(s, Pluck(0.7f, Midi(notes[i]), Wave::Saw, 3500.0f, 0.22f), 0.1f * i);
  MixAt(s, Pluck(0.9f, Midi(79), Wave::Saw, 4500.0f, 0.35f), 0.3f);
  return s;
}

Samples UnlockedPower() {
  Oscillator a(Wave::Saw, kRate), b(Wave::Saw, kRate, 0.2f), c(Wave::Saw, kRate, 0.6f);
  StateVariableFilter lp(kRate);
  Samples s = Render(0.9f, [&](float t) {
    const float k = Glide(t, 0.5f, 1.0f, 0.3f);
    lp.SetCutoff(Glide(t, 400.0f, 6000.0f, 0.35f), 3.0f);
    const float x = a.Next(Midi(57) * k) + b.Next(Midi(64) * k) + c.Next(Midi(69) * k);
    return Saturate(lp.Low(x * 0.4f) * 1.5f) * Envelope::Adsr(t, 0.02f, 0.2f, 0.6f, 0.15f, 0.55f);
  });
  MixAt(s, Chime(0.5f, Midi(93), 0.12f), 0.32f, 0.5f);
  return s;
}

// A menu header tick.
Samples Header() {
  Oscillator osc(Wave::Sine, kRate);
  NoiseGenerator noise(SeedOf(SoundNames::kHeader));
  StateVariableFilter hp(kRate);
  hp.SetCutoff(4000, 0.7f);
  return Render(0.07f, [&](float t) {
    return osc.Next(Glide(t, 2200.0f, 1500.0f, 0.03f)) * Envelope::Percussive(t, 0.001f, 0.012f) +
           hp.High(noise.White()) * Envelope::Percussive(t, 0.0f, 0.003f) * 0.5f;
  });
}

// An arcade coin: a short high note jumping a fourth up and ringing out.
Samples OneCoin() {
  Oscillator osc(Wave::Square, kRate);
  return Render(0.45f, [&](float t) {
    const float f = t < 0.07f ? Midi(83) : Midi(88);
    const float env = t < 0.07f ? 1.0f : std::exp(-(t - 0.07f) / 0.11f);
    return osc.Next(f, 0.5f) * env * 0.5f;
  });
}

struct Recipe {
  std::string_view name;
  Samples (*make)();
  float peak;
  bool loop;
};

constexpr std::array kRecipes = {
    Recipe{SoundNames::kPlayerBullet, PlayerBullet, 0.6f, false},
    Recipe{SoundNames::kTrust, Trust, 0.55f, true},
    Recipe{SoundNames::kPlayerDeath, PlayerDeath, 0.95f, false},
    Recipe{SoundNames::kHyperspaceIn, HyperspaceIn, 0.8f, false},
    Recipe{SoundNames::kHyperSpaceOut, HyperSpaceOut, 0.8f, false},
    Recipe{SoundNames::kImpact, Impact, 0.6f, false},
    Recipe{SoundNames::kRedAsteroidExplosion, RedAsteroid, 0.9f, false},
    Recipe{SoundNames::kSmallAsteroidsExplosions, SmallAsteroids, 0.75f, false},
    Recipe{SoundNames::kUltraAsteroidsExplosions, UltraAsteroids, 0.85f, false},
    Recipe{SoundNames::kHyperAsteroidsExplosions, HyperAsteroids, 0.95f, false},
    Recipe{SoundNames::kPortalerHyperSpace, PortalerHyperSpace, 0.7f, false},
    Recipe{SoundNames::kBossShoot, BossShoot, 0.75f, false},
    Recipe{SoundNames::kBossScream1, [] { return BossScream(0); }, 0.85f, false},
    Recipe{SoundNames::kBossScream2, [] { return BossScream(1); }, 0.85f, false},
    Recipe{SoundNames::kBossScream3, [] { return BossScream(2); }, 0.85f, false},
    Recipe{SoundNames::kBossExplosion, BossExplosion, 0.95f, false},
    Recipe{SoundNames::kUfoExplosion, UfoExplosion, 0.9f, false},
    Recipe{SoundNames::kSpecialHazardExplosion, SpecialHazardExplosion, 0.9f, false},
    Recipe{SoundNames::kUfoShoot, UfoShoot, 0.55f, false},
    Recipe{SoundNames::kUfoHyperspaceJump, UfoHyperspaceJump, 0.7f, false},
    Recipe{SoundNames::kSeekerHum, SeekerHum, 0.5f, true},
    Recipe{SoundNames::kSpecialHazardHum, SpecialHazardHum, 0.5f, true},
    Recipe{SoundNames::kMagnet, Magnet, 0.7f, false},
    Recipe{SoundNames::kSeismic, Seismic, 0.95f, false},
    Recipe{SoundNames::kShieldOn, ShieldOn, 0.7f, false},
    Recipe{SoundNames::kShieldOff, ShieldOff, 0.7f, false},
    Recipe{SoundNames::kSingularityShoot, SingularityShoot, 0.75f, false},
    Recipe{SoundNames::kSingularity, Singularity, 0.85f, false},
    Recipe{SoundNames::kDoubleShoot, DoubleShoot, 0.7f, false},
    Recipe{SoundNames::kBonus, Bonus, 0.7f, false},
    Recipe{SoundNames::kStar1, [] { return Star(0); }, 0.6f, false},
    Recipe{SoundNames::kStar2, [] { return Star(1); }, 0.6f, false},
    Recipe{SoundNames::kStar3, [] { return Star(2); }, 0.6f, false},
    Recipe{SoundNames::kUnlockedColor, UnlockedColor, 0.7f, false},
    Recipe{SoundNames::kUnlockedRadiance, UnlockedRadiance, 0.7f, false},
    Recipe{SoundNames::kUnlockedSkin, UnlockedSkin, 0.7f, false},
    Recipe{SoundNames::kUnlockedPower, UnlockedPower, 0.75f, false},
    Recipe{SoundNames::kHeader, Header, 0.45f, false},
    Recipe{SoundNames::kOneCoin, OneCoin, 0.55f, false},
};

constexpr std::array<std::string_view, kRecipes.size()> kEffectNames = [] {
  std::array<std::string_view, kRecipes.size()> names{};
  for (std::size_t i = 0; i < kRecipes.size(); ++i) names[i] = kRecipes[i].name;
  return names;
}();

}  // namespace

std::span<const std::string_view> SoundRecipes::EffectNames() {
  return kEffectNames;
}

std::shared_ptr<platform::AudioClip> SoundRecipes::MakeEffect(std::string_view name) {
  for (const Recipe& r : kRecipes) {
    if (r.name != name) continue;
    Samples s = r.make();
    // A loop's ends meet each other: fading them would put a dip in the seam.
    if (r.loop)
      Level(s, r.peak);
    else
      Finish(s, r.peak);
    return std::make_shared<platform::AudioClip>(std::string(r.name), 1, kSampleRate, std::move(s));
  }
  return nullptr;
}

}  // namespace quorvel

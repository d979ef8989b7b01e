/*
 * Checks the game's sounds as data. Each named clip is fetched from the bank and read in full to
 * measure its length, loudness and ends; the name list is then compared with the recipes and the
 * music, and two effects are made twice to see that they come out equal. The shared bank must
 * finish its effects before the clips are examined.
 */
#include "assets/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <span>
#include <string>

#include "assets/MusicComposer.h"
#include "assets/SoundNames.h"
#include "assets/SoundRecipes.h"
#include "platform/audio/AudioClip.h"

using namespace quorvel;

namespace {

bool IsMusic(std::string_view name) {
  return std::find(SoundNames::kMusic.begin(), SoundNames::kMusic.end(), name) !=
         SoundNames::kMusic.end();
}

// Three effects loop besides the music. A new looping effect belongs here too, or the test below
// would demand near silence at both its ends instead of a smooth seam.
bool Loops(std::string_view name) {
  return IsMusic(name) || name == SoundNames::kTrust || name == SoundNames::kSeekerHum ||
         name == SoundNames::kSpecialHazardHum;
}

// Every clip the game names exists, is audible, has a sane length and never clips; the loops
// meet themselves without a jump.
TEST(SoundBank, EveryNamedClipIsAudibleSaneAndUnclipped) {
  SoundBank& bank = SoundBank::Get();
  // Without this wait, the ready() assertion below could meet an effect that is still being made.
  bank.WaitForEffects();
  for (std::string_view name : SoundNames::kAllClips) {
    SCOPED_TRACE(std::string(name));
    const auto clip = bank.Find(name);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->ready());
    EXPECT_EQ(clip->name(), name);
    if (IsMusic(name)) {
      EXPECT_TRUE(clip->streamed()) << "music is made as it plays, never held whole";
      EXPECT_EQ(clip->channels(), 2);
      EXPECT_GE(clip->length(), 30.0f);
      EXPECT_LE(clip->length(), 60.0f);
    } else {
      EXPECT_EQ(clip->channels(), 1);
      EXPECT_GE(clip->length(), 0.05f);
      EXPECT_LE(clip->length(), 4.0f);
    }
    // Gathered block by block, which works for streamed music as well as for effects.
    std::vector<float> data;
    clip->ForEachBlock([&data](std::span<const std::int16_t> block) {
      std::transform(block.begin(), block.end(), std::back_inserter(data),
                     platform::AudioClip::ToFloat);
    });
    // samples() counts per channel, so stereo music yields twice that many values.
    ASSERT_EQ(data.size(), clip->samples() * static_cast<std::size_t>(clip->channels()));
    double sum = 0.0;
    float peak = 0.0f;
    for (float v : data) {
      sum += static_cast<double>(v) * v;
      peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GE(peak, 0.3f);
    // The root mean square catches what the peak misses: one value of 0.5 among 10000 zeros passes
    // the peak test but gives only 0.005 here.
    EXPECT_GE(std::sqrt(sum / static_cast<double>(data.size())), 0.03);
    if (Loops(name)) {
      const int ch = clip->channels();
      // Channels are interleaved, so each is compared with itself: with 10 stereo values, channel
      // 1 compares data[1] with data[9].
      for (int c = 0; c < ch; ++c)
        EXPECT_LT(std::fabs(data[c] - data[data.size() - ch + c]), 0.03f) << "loop seam, ch " << c;
    } else {
      // A clip that plays once must start and end near zero, or it would click.
      EXPECT_LT(std::fabs(data.front()), 0.01f);
      EXPECT_LT(std::fabs(data.back()), 0.01f);
    }
  }
  EXPECT_EQ(bank.Find("No Such Sound"), nullptr);
}

// The name list, the recipes and the music agree: no recipe without a name, no name twice.
TEST(SoundBank, NamesAndRecipesMatchOneToOne) {
  std::set<std::string_view> all(SoundNames::kAllClips.begin(), SoundNames::kAllClips.end());
  EXPECT_EQ(all.size(), SoundNames::kAllClips.size()) << "a name is listed twice";
  std::set<std::string_view> built(SoundRecipes::EffectNames().begin(),
                                   SoundRecipes::EffectNames().end());
  for (std::string_view m : SoundNames::kMusic) {
    EXPECT_TRUE(MusicComposer::IsMusic(m));
    built.insert(m);
  }
  // Equality works both ways: a name that nothing can produce fails just like a recipe that is not
  // listed.
  EXPECT_EQ(built, all);
}

TEST(SoundBank, SynthesisIsDeterministic) {
  for (std::string_view name : {SoundNames::kRedAsteroidExplosion, SoundNames::kTrust}) {
    const auto a = SoundRecipes::MakeEffect(name), b = SoundRecipes::MakeEffect(name);
    ASSERT_TRUE(a && b);
    // Given both ends of each range, std::equal also fails when the lengths differ.
    EXPECT_TRUE(std::equal(a->data().begin(), a->data().end(), b->data().begin(), b->data().end()))
        << name;
  }
  EXPECT_EQ(SoundRecipes::MakeEffect(SoundNames::kMenu), nullptr) << "music is not an effect";
}

}  // namespace

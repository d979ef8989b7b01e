/*
 * Keeps the player profile in memory and copies it to and from the save record. LoadData fills the
 * fields, SaveData writes them back, and the two secrets take a separate path through the
 * credential store. Purchases, unlocks and new high scores change a field first and then call
 * Save, which asks the persistence manager for a save or, while a SaveBatch is open, only notes
 * that one is due. The last batch to end sends that single save.
 */
#include "progress/SaveManager.h"

#include <cstdint>
#include <limits>

#include "platform/storage/CredentialStore.h"
#include "progress/DataPersistenceManager.h"
#include "services/AchievementIds.h"
#include "services/TrophyManager.h"

namespace quorvel {

namespace {

using platform::CredentialStore;
using ButtonRef = platform::Ref<platform::GameObject>;

// One shop unlock key: the flag it sets, the button it shows and the achievement it reports.
struct Unlock {
  std::string_view key;
  bool SaveManager::*flag;
  ButtonRef SaveManager::*button;  // nullptr: no button
  std::string_view achievement;    // empty: no achievement
};

// SkillActivator stops at the first matching row, so keys must be unique. Key and flag names can
// differ: kBeamKey sets bomb and kBlackWhiteKey sets saturation.
constexpr Unlock kUnlocks[] = {
    {SaveManager::kYellowKey, &SaveManager::yellow, nullptr,
     AchievementIds::achievement_yellow_neon},
    {SaveManager::kGreenKey, &SaveManager::green, nullptr, AchievementIds::achievement_green_neon},
    {SaveManager::kPurpleKey, &SaveManager::purple, nullptr,
     AchievementIds::achievement_purple_neon},
    {SaveManager::kRedKey, &SaveManager::red, nullptr, AchievementIds::achievement_red_neon},
    {SaveManager::kWhiteKey, &SaveManager::white, nullptr, AchievementIds::achievement_white_neon},
    {SaveManager::kGalagaKey, &SaveManager::galaga, nullptr, AchievementIds::achievement_galaga},
    {SaveManager::kRocketKey, &SaveManager::rocket, nullptr, AchievementIds::achievement_rocket},
    {SaveManager::kTieKey, &SaveManager::tie, nullptr, AchievementIds::achievement_tie},
    {SaveManager::kMagnetKey, &SaveManager::magnet, &SaveManager::magnetButton,
     AchievementIds::achievement_magnet},
    {SaveManager::kShieldKey, &SaveManager::shield, &SaveManager::shieldButton,
     AchievementIds::achievement_a_few_seconds_is_all_you_need},
    {SaveManager::kLightspeedKey, &SaveManager::lightspeed, nullptr,
     AchievementIds::achievement_lightspeed},
    {SaveManager::kSingularityKey, &SaveManager::singularity, &SaveManager::singularityButton,
     AchievementIds::achievement_into_the_void},
    {SaveManager::kBeamKey, &SaveManager::bomb, &SaveManager::beamButton,
     AchievementIds::achievement_seismic_charge},
    {SaveManager::kHueShiftKey, &SaveManager::hueShift, nullptr,
     AchievementIds::achievement_color_spectrum},
    {SaveManager::kBlackWhiteKey, &SaveManager::saturation, nullptr,
     AchievementIds::achievement_chromatic_mastery},
    {SaveManager::kAdsKey, &SaveManager::ads, nullptr, {}},
};

// a + b, held at the ends of int instead of wrapping.
int SaturatingAdd(int a, std::int64_t b) {
  // Added in 64 bits, where the sum of an int and the small or negated int passed by the callers
  // cannot overflow: 2147483647 + 1 is 2147483648 here and is then held at 2147483647.
  std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

void SaveManager::Start() {
  StartRoutine(ShowOwnedPowerUps());
}

platform::Routine SaveManager::ShowOwnedPowerUps() {
  co_await platform::Seconds{kPowerUpButtonDelay};
  // The flags are read after the wait, not in Start, so what a load sets in the meantime counts.
  // Lightspeed has no button to show.
  if (magnet) magnetButton->SetActive(true);
  if (shield) shieldButton->SetActive(true);
  if (singularity) singularityButton->SetActive(true);
  if (bomb) beamButton->SetActive(true);
}

void SaveManager::LoadData(const GameData& data) {
  yellow = data.yellow;
  green = data.green;
  purple = data.purple;
  red = data.red;
  white = data.white;
  galaga = data.galaga;
  rocket = data.rocket;
  tie = data.tie;
  magnet = data.magnet;
  shield = data.shield;
  bomb = data.beam;
  stars = data.stars;
  hueShift = data.hueShift;
  saturation = data.saturation;
  highScore = data.highScore;
  lightspeed = data.lightSpeed;
  singularity = data.singularity;
  id = data._id;
  saveId = data._saveId;
  // The store wins; an address or password still found in an older file is adopted and moves
  // to the store with the next save.
  email = FromStore(kEmailCredentialKey, data.email);
  password = FromStore(kPasswordCredentialKey, data.password);
  adTrigger = data.ads;
}

// An empty stored value counts as missing, so the file's value is used then.
std::string SaveManager::FromStore(std::string_view key, const std::string& fromFile) {
  std::string stored = CredentialStore::Get(key);
  return stored.empty() ? fromFile : stored;
}

void SaveManager::ToStore(std::string_view key, const std::string& value) {
  // Compares first, so a save with unchanged secrets writes nothing to the store.
  if (CredentialStore::Get(key) != value) CredentialStore::Set(key, value);  // empty clears it
}

void SaveManager::SaveData(GameData& data) {
  data.yellow = yellow;
  data.green = green;
  data.purple = purple;
  data.red = red;
  data.white = white;
  data.galaga = galaga;
  data.rocket = rocket;
  data.tie = tie;
  data.magnet = magnet;
  data.shield = shield;
  data.beam = bomb;
  data.stars = stars;
  data.hueShift = hueShift;
  data.saturation = saturation;
  data.highScore = highScore;
  data.lightSpeed = lightspeed;
  data.singularity = singularity;
  data._id = id;
  data._saveId = saveId;
  // Cleared rather than left alone, because the record passed in may still carry values read from
  // an older file.
  data.email.clear();
  data.password.clear();
  data.ads = adTrigger;
  ToStore(kEmailCredentialKey, email);
  ToStore(kPasswordCredentialKey, password);
}

void SaveManager::SkillActivator(std::string boolName) {
  for (const Unlock& unlock : kUnlocks) {
    if (unlock.key != boolName) continue;
    this->*unlock.flag = true;
    // Tests whether the row names a button member at all, not whether that button is set.
    if (unlock.button) (this->*unlock.button)->SetActive(true);
    if (!unlock.achievement.empty()) {
      TrophyManager::Instance.Call(&TrophyManager::UnlockTrophy,
                                   std::string_view(unlock.achievement));
    }
    break;
  }
  // Outside the loop, so a key that matches no row still leads to a save.
  Save();
}

void SaveManager::ItemPurchased(int _cost) {
  // Widened before negating, as the lowest int has no positive counterpart. The result is held at
  // the ends of int, not at zero: 30 stars less a cost of 40 gives -10.
  stars = SaturatingAdd(stars, -static_cast<std::int64_t>(_cost));
  Save();
}

// Changes memory only; the new star reaches the file with the next save something else asks for.
// The threshold is compared with the current balance, which ItemPurchased lowers: 49 becomes 50
// and reports.
void SaveManager::UpdateStars() {
  stars = SaturatingAdd(stars, 1);
  if (stars >= kStarCollectorThreshold) {
    TrophyManager::Instance.Call(&TrophyManager::UnlockTrophy,
                                 std::string_view(AchievementIds::achievement_star_collector));
  }
}

void SaveManager::NewHighScore(int _score) {
  if (_score <= highScore) return;
  // Set before saving, so that the save carries the new score; an equal score has already
  // returned.
  highScore = _score;
  ManualSave();
}

void SaveManager::ManualSave() {
  // Goes through Save, so an open batch delays this one as well.
  Save();
}

void SaveManager::Save() {
  if (heldSaves_ > 0) {
    // A flag, not a count: however many saves are asked for during a batch, one goes out at its
    // end.
    saveWaiting_ = true;
    return;
  }
  DataPersistenceManager::Instance.Call(&DataPersistenceManager::SaveGame);
}

SaveManager::SaveBatch::~SaveBatch() {
  // Batches may nest. With two open, the inner one takes the count from 2 to 1 and returns; the
  // outer one reaches 0 and saves, if a save was asked for. The profile must outlive its batches,
  // which hold a plain pointer to it.
  if (--profile_->heldSaves_ > 0 || !profile_->saveWaiting_) return;
  // Reset before saving, so a later batch without a request of its own does not save again. The
  // count is 0 by now, so Save goes straight through.
  profile_->saveWaiting_ = false;
  profile_->Save();
}

}  // namespace quorvel

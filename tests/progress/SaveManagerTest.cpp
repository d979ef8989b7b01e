/*
 * Drives the player profile through unlocks, star purchases, high scores, password storage and
 * loading, and checks the effect on its flags, buttons, reported achievements and save file.
 * StartGame builds the scene and runs one frame, during which the record is loaded, so a test that
 * needs a starting record writes it first. RecordingServices collects the achievement reports, and
 * FileRecord reads the save file through a handler of its own. A test can therefore tell a change
 * in memory from one that reached the disk.
 */
#include "progress/SaveManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/storage/CredentialStore.h"
#include "progress/PreferenceKeys.h"
#include "progress/ProgressFixture.h"
#include "services/AchievementIds.h"

using namespace progress_test;
using platform::CredentialStore;
using platform::Log;
using quorvel::AchievementIds;
using quorvel::GameData;
using quorvel::SaveManager;

namespace {

class SaveManagerTest : public ProgressFixture {
 protected:
  // Every flag of the profile, by the accessor the rest of the game uses.
  static std::vector<std::pair<const char*, bool>> Flags(const SaveManager& p) {
    // The labels are what the unlock table compares against, and some differ from the accessor:
    // CanBeam is "bomb" and CanBlackWhite is "saturation".
    return {{"yellow", p.CanTintYellow()},
            {"green", p.CanTintGreen()},
            {"purple", p.CanTintPurple()},
            {"red", p.CanTintRed()},
            {"white", p.CanTintWhite()},
            {"galaga", p.CanGalaga()},
            {"rocket", p.CanRocket()},
            {"tie", p.CanTie()},
            {"magnet", p.CanMagnet()},
            {"shield", p.CanShield()},
            {"lightspeed", p.CanLightSpeed()},
            {"singularity", p.CanSingularity()},
            {"bomb", p.CanBeam()},
            {"hueShift", p.CanHueShift()},
            {"saturation", p.CanBlackWhite()},
            {"ads", p.CanAds()}};
  }
  std::vector<std::pair<const char*, bool>> Buttons() const {
    return {{"magnetButton", profile->magnetButton->activeSelf()},
            {"shieldButton", profile->shieldButton->activeSelf()},
            {"singularityButton", profile->singularityButton->activeSelf()},
            {"beamButton", profile->beamButton->activeSelf()}};
  }
  void HideButtons() {
    for (auto* b : {profile->magnetButton.get(), profile->shieldButton.get(),
                    profile->singularityButton.get(), profile->beamButton.get()})
      b->SetActive(false);
  }
};

TEST_F(SaveManagerTest, SkillActivatorUnlocksByExactKeyThenSaves) {
  // The key goes to SkillActivator, while flag and button are labels from Flags and Buttons.
  struct Case {
    const char* key;
    const char* flag;    // nullptr: none
    const char* button;  // nullptr: none
    std::string_view achievement;
  };
  // Key and flag label are separate names: "beam" sets the flag labelled "bomb", and "blackWhite"
  // the one labelled "saturation". The match is exact, case included, so "Magnet" unlocks nothing.
  // The last five rows change no flag, yet they still save.
  const Case cases[] = {
      {"yellow", "yellow", nullptr, AchievementIds::achievement_yellow_neon},
      {"green", "green", nullptr, AchievementIds::achievement_green_neon},
      {"purple", "purple", nullptr, AchievementIds::achievement_purple_neon},
      {"red", "red", nullptr, AchievementIds::achievement_red_neon},
      {"white", "white", nullptr, AchievementIds::achievement_white_neon},
      {"galaga", "galaga", nullptr, AchievementIds::achievement_galaga},
      {"rocket", "rocket", nullptr, AchievementIds::achievement_rocket},
      {"tie", "tie", nullptr, AchievementIds::achievement_tie},
      {"magnet", "magnet", "magnetButton", AchievementIds::achievement_magnet},
      {"shield", "shield", "shieldButton",
       AchievementIds::achievement_a_few_seconds_is_all_you_need},
      {"lightspeed", "lightspeed", nullptr, AchievementIds::achievement_lightspeed},
      {"singulaity", "singularity", "singularityButton", AchievementIds::achievement_into_the_void},
      {"beam", "bomb", "beamButton", AchievementIds::achievement_seismic_charge},
      {"hueShift", "hueShift", nullptr, AchievementIds::achievement_color_spectrum},
      {"blackWhite", "saturation", nullptr, AchievementIds::achievement_chromatic_mastery},
      {"ads", "ads", nullptr, {}},
      {"Magnet", nullptr, nullptr, {}},
      {"singularity", nullptr, nullptr, {}},
      {"saturation", nullptr, nullptr, {}},
      {"bomb", nullptr, nullptr, {}},
      {"", nullptr, nullptr, {}},
  };
  StartGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Loading a default record clears the flags of the previous row, except ads, which loading
    // never touches and which is therefore reset by hand.
    profile->LoadData(GameData{});
    profile->ads = false;
    HideButtons();
    services->reports.clear();
    // With the old file gone, its presence after the call proves that this key saved.
    std::filesystem::remove(SaveFile());

    profile->SkillActivator(c.key);
    // All flags are compared, not just the expected one, so a key that unlocks something extra is
    // caught. Wrapping one side in std::string compares the text instead of the pointers.
    for (auto [name, on] : Flags(*profile))
      EXPECT_EQ(on, c.flag && name == std::string(c.flag)) << name;
    for (auto [name, on] : Buttons())
      EXPECT_EQ(on, c.button && name == std::string(c.button)) << name;
    // "ads" sets a flag but has no achievement, so it belongs with the unknown keys here.
    if (c.achievement.empty()) {
      EXPECT_TRUE(services->reports.empty());
    } else {
      ASSERT_EQ(services->reports.size(), 1u);
      EXPECT_EQ(services->reports[0].id, c.achievement);
      EXPECT_EQ(services->reports[0].progress, 100.0);
    }
    EXPECT_TRUE(std::filesystem::exists(SaveFile())) << "every key saves";
  }
  // Unlocking again repeats the button, the report and the save.
  profile->SkillActivator("magnet");
  // Undoing the visible effects of the first unlock lets the checks below see the second one,
  // although the flag is already set.
  profile->magnetButton->SetActive(false);
  services->reports.clear();
  profile->SkillActivator("magnet");
  EXPECT_TRUE(profile->magnetButton->activeSelf());
  EXPECT_EQ(services->ReportsOf(AchievementIds::achievement_magnet), 1);
}

// Without a TrophyManager in the scene the report is skipped, but the flag, the button and the
// save must not depend on it.
TEST_F(SaveManagerTest, UnlockWithoutTheAchievementsFacadeStillShowsAndSaves) {
  StartGame(/*withTrophies=*/false);
  profile->SkillActivator("beam");
  EXPECT_TRUE(profile->CanBeam());
  EXPECT_TRUE(profile->beamButton->activeSelf());
  EXPECT_TRUE(FileRecord()->beam);
  EXPECT_TRUE(services->reports.empty());
}

TEST_F(SaveManagerTest, PurchaseThenUnlockSavesTwiceWithTheSecondStateWinning) {
  GameData start;
  start.stars = 100;
  WriteRecord(start);
  StartGame();
  profile->ItemPurchased(30);
  // 100 - 30 = 70 is on disk before the unlock runs. Each save writes the whole record, so the
  // second one carries the 70 stars along with the shield.
  EXPECT_EQ(FileRecord()->stars, 70);
  EXPECT_FALSE(FileRecord()->shield);
  profile->SkillActivator("shield");
  EXPECT_EQ(FileRecord()->stars, 70);
  EXPECT_TRUE(FileRecord()->shield);
}

TEST_F(SaveManagerTest, StarCollectorIsReportedForEveryStarFromTheFiftiethOn) {
  StartGame();
  const auto id = AchievementIds::achievement_star_collector;
  // Set directly to 48 so that the next three stars cross the threshold: 49 reports nothing, 50
  // and 51 report once each.
  profile->stars = 48;
  profile->UpdateStars();  // 49
  EXPECT_EQ(services->ReportsOf(id), 0);
  profile->UpdateStars();  // 50
  EXPECT_EQ(services->ReportsOf(id), 1);
  profile->UpdateStars();  // 51
  EXPECT_EQ(services->ReportsOf(id), 2);
  EXPECT_EQ(profile->Stars(), 51);
  EXPECT_FALSE(std::filesystem::exists(SaveFile())) << "a star alone does not save";

  // The current balance counts, not the number of stars ever collected: 51 - 10 = 41, and the next
  // star makes 42, so no report follows.
  profile->ItemPurchased(10);  // 41: reports stop until 50 again
  profile->UpdateStars();
  EXPECT_EQ(services->ReportsOf(id), 2);
}

// Every total that would leave the int range stops at its nearest end, for collecting and
// purchasing alike.
TEST_F(SaveManagerTest, StarTotalsSaturateInsteadOfWrapping) {
  StartGame();
  profile->stars = INT_MAX;
  profile->UpdateStars();
  EXPECT_EQ(profile->Stars(), INT_MAX);
  profile->ItemPurchased(-5);  // a negative price is a refund
  EXPECT_EQ(profile->Stars(), INT_MAX);
  // INT_MAX - INT_MIN is 4294967295, far above the int range, so the total stays at INT_MAX.
  profile->ItemPurchased(INT_MIN);
  EXPECT_EQ(profile->Stars(), INT_MAX);
  profile->stars = -10;  // a purchase the shop should not have allowed
  // -10 - 2147483647 is -2147483657, nine below INT_MIN, so the total stops at INT_MIN.
  profile->ItemPurchased(INT_MAX);
  EXPECT_EQ(profile->Stars(), INT_MIN);
  profile->stars = 5;
  profile->ItemPurchased(8);
  EXPECT_EQ(profile->Stars(), -3) << "the profile does not check the balance";
}

TEST_F(SaveManagerTest, NewHighScoreKeepsOnlyAStrictlyBetterScore) {
  GameData start;
  start.highScore = 500;
  WriteRecord(start);
  StartGame();
  const std::string before = Slurp(SaveFile());
  // The equal score 500 is included because only a score above the best one may replace it.
  for (int score : {500, 499, INT_MIN}) {
    profile->NewHighScore(score);
    EXPECT_EQ(profile->HighScore(), 500) << score;
    EXPECT_EQ(Slurp(SaveFile()), before) << score << " must not save";
  }
  profile->NewHighScore(501);
  EXPECT_EQ(profile->GetBestScore(), 501);
  EXPECT_EQ(FileRecord()->highScore, 501);
}

TEST_F(SaveManagerTest, PasswordFoundInAFileMovesToTheCredentialStore) {
  const std::string secret = "s3cret-\xC3\xA9";
  std::filesystem::create_directories(data);
  // The text is written raw because a record saved through the handler always has a blank
  // password. No save has run yet, so the data folder is created first.
  Spit(SaveFile(), R"({"email": "pilot@example.org", "password": ")" + secret + R"(", "ads": 3})");
  StartGame();
  EXPECT_EQ(profile->GetPassword(), secret);
  EXPECT_EQ(profile->GetEmail(), "pilot@example.org");

  // The save is what moves both values: they go to the credential store, and the file is written
  // without them.
  profile->ManualSave();
  EXPECT_EQ(CredentialStore::Get(SaveManager::kPasswordCredentialKey), secret);
  const std::string file = Slurp(SaveFile());
  EXPECT_EQ(file.find(secret), std::string::npos);
  EXPECT_EQ(file.find("pilot@example.org"), std::string::npos) << "the address moves out too";
  EXPECT_EQ(CredentialStore::Get(SaveManager::kEmailCredentialKey), "pilot@example.org");
  EXPECT_NE(file.find("\"password\": \"\""), std::string::npos);
  EXPECT_EQ(FileRecord()->ads, 3) << "ads is carried through";
  // Flushes the preferences to disk so that the search below sees their current content.
  platform::Preferences::Save();
  EXPECT_EQ(Slurp(data / std::string(platform::Preferences::kFileName)).find(secret),
            std::string::npos);
  for (const auto& e : Log::Entries()) EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;

  // The store now wins over whatever a file holds, and an emptied password clears the store.
  Spit(SaveFile(), R"({"password": "stale"})");
  // The store still holds the secret from the save above, so the "stale" value in the file is
  // ignored.
  manager->LoadGame();
  EXPECT_EQ(profile->GetPassword(), secret);
  // An empty password is a real value on saving: it clears the stored one instead of leaving it in
  // place.
  profile->SetPassword("");
  profile->ManualSave();
  EXPECT_EQ(CredentialStore::Get(SaveManager::kPasswordCredentialKey), "");
}

TEST_F(SaveManagerTest, OwnedPowerUpButtonsAppearHalfASecondAfterTheFirstFrame) {
  GameData start;
  start.magnet = true;
  start.beam = true;
  WriteRecord(start);
  StartGame();
  // The two steps fall clearly on either side of the half second: 0.25 is too early, and 0.25 +
  // 0.3 = 0.55 is past it.
  StepSeconds(0.25);
  for (auto [name, on] : Buttons()) EXPECT_FALSE(on) << name;
  StepSeconds(0.3);
  EXPECT_TRUE(profile->magnetButton->activeSelf());
  EXPECT_TRUE(profile->beamButton->activeSelf());
  EXPECT_FALSE(profile->shieldButton->activeSelf()) << "not owned: left as the scene has it";
  EXPECT_FALSE(profile->singularityButton->activeSelf());
}

// The profile's ads is a bool while the record's ads is an int. The two are kept apart: the load
// does not set the flag, and a save writes back the number that was read.
TEST_F(SaveManagerTest, AdsIsNeverLoadedAndItsMemberSurvivesUnchanged) {
  GameData start;
  start.ads = 7;
  WriteRecord(start);
  scene->BeginBuild();
  BuildGame(*scene);
  // Has to come after BuildGame, which creates the profile, and before EndBuild, so the value is
  // in place before the load.
  profile->ads = true;  // as a scene may set it
  scene->EndBuild();
  Step();
  EXPECT_TRUE(profile->CanAds()) << "the load leaves ads as the scene set it";
  profile->ads = false;
  profile->SkillActivator("ads");
  EXPECT_TRUE(profile->CanAds());
  // The unlock changed the flag and saved, yet the file still holds 7 and not a 0 or 1 taken from
  // the flag.
  EXPECT_EQ(FileRecord()->ads, 7);
}

}  // namespace

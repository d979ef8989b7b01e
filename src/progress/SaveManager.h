#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "progress/GameData.h"
#include "progress/IDataPersistence.h"

namespace quorvel {

// The player profile: stars, high score, everything bought, the player name and the account.
// It turns a shop unlock key into its flag (showing the power-up's button and reporting the
// achievement), takes payments, counts stars and saves itself through the persistence manager.
// The account's e-mail address and password are kept in the credential store, never in the save
// record.
class SaveManager : public platform::Component, public IDataPersistence {
 public:
  // Where the account password is kept in the credential store.
  static constexpr std::string_view kPasswordCredentialKey = "account.password";
  static constexpr std::string_view kEmailCredentialKey = "account.email";
  static constexpr int kStarCollectorThreshold = 50;
  static constexpr float kPowerUpButtonDelay = 0.5f;

  // Unlock keys the shop sends.
  static constexpr std::string_view kYellowKey = "yellow";
  static constexpr std::string_view kGreenKey = "green";
  static constexpr std::string_view kPurpleKey = "purple";
  static constexpr std::string_view kRedKey = "red";
  static constexpr std::string_view kWhiteKey = "white";
  static constexpr std::string_view kGalagaKey = "galaga";
  static constexpr std::string_view kRocketKey = "rocket";
  static constexpr std::string_view kTieKey = "tie";
  static constexpr std::string_view kMagnetKey = "magnet";
  static constexpr std::string_view kShieldKey = "shield";
  static constexpr std::string_view kLightspeedKey = "lightspeed";
  static constexpr std::string_view kSingularityKey = "singulaity";
  static constexpr std::string_view kBeamKey = "beam";
  static constexpr std::string_view kHueShiftKey = "hueShift";
  static constexpr std::string_view kBlackWhiteKey = "blackWhite";
  static constexpr std::string_view kAdsKey = "ads";

  // "Power Ups": heads-up display buttons, shown when the power-up is owned.
  platform::Ref<platform::GameObject> magnetButton;
  platform::Ref<platform::GameObject> shieldButton;
  platform::Ref<platform::GameObject> singularityButton;
  platform::Ref<platform::GameObject> beamButton;

  // "User Info"
  std::string id;        // player name, also the leaderboard member id
  int saveId = 0;        // the player file on the game backend
  std::string email;     // in memory; stored only in the credential store
  std::string password;  // in memory; stored only in the credential store

  // "Score"
  int highScore = 0;
  int stars = 0;

  // "Colors"
  bool yellow = false, green = false, purple = false, red = false, white = false;
  // "Skins"
  bool galaga = false, rocket = false, tie = false;
  // "Powers"
  bool magnet = false, shield = false, lightspeed = false, singularity = false, bomb = false;
  // "Radiance"
  bool hueShift = false, saturation = false;
  bool ads = false;   // memory only, never saved
  int adTrigger = 0;  // carries the record's `ads` member from load to save

  void Start() override;

  void LoadData(const GameData& data) override;
  void SaveData(GameData& data) override;

  // Unlocks by shop key (flag, button, achievement) and saves; any other key only saves.
  void SkillActivator(std::string boolName);
  // Takes a payment and saves; the caller has checked the balance.
  void ItemPurchased(int _cost);
  // One more star; from the 50th on each star reports the star-collector achievement.
  void UpdateStars();
  // Keeps a strictly better score and saves.
  void NewHighScore(int _score);
  // Saves now, through the persistence manager.
  void ManualSave();

  // While a batch lives the profile's saves wait, then go out as one save when it ends: a
  // purchase (payment, then unlock) reaches the save file whole or not at all.
  class SaveBatch {
   public:
    explicit SaveBatch(SaveManager& profile) : profile_(&profile) { ++profile_->heldSaves_; }
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    SaveManager* profile_;
  };

  [[nodiscard]] int Stars() const { return stars; }
  [[nodiscard]] int HighScore() const { return highScore; }
  [[nodiscard]] int GetBestScore() const { return highScore; }
  [[nodiscard]] bool CanTintYellow() const { return yellow; }
  [[nodiscard]] bool CanTintGreen() const { return green; }
  [[nodiscard]] bool CanTintPurple() const { return purple; }
  [[nodiscard]] bool CanTintRed() const { return red; }
  [[nodiscard]] bool CanTintWhite() const { return white; }
  [[nodiscard]] bool CanGalaga() const { return galaga; }
  [[nodiscard]] bool CanRocket() const { return rocket; }
  [[nodiscard]] bool CanTie() const { return tie; }
  [[nodiscard]] bool CanMagnet() const { return magnet; }
  [[nodiscard]] bool CanShield() const { return shield; }
  [[nodiscard]] bool CanBeam() const { return bomb; }
  [[nodiscard]] bool CanLightSpeed() const { return lightspeed; }
  [[nodiscard]] bool CanSingularity() const { return singularity; }
  [[nodiscard]] bool CanHueShift() const { return hueShift; }
  [[nodiscard]] bool CanBlackWhite() const { return saturation; }
  [[nodiscard]] bool CanAds() const { return ads; }
  [[nodiscard]] std::string GetName() const { return id; }
  void SetName(std::string name) { id = std::move(name); }
  [[nodiscard]] int GetSaveID() const { return saveId; }
  void SetID(int _saveId) { saveId = _saveId; }
  [[nodiscard]] std::string GetEmail() const { return email; }
  std::string SetEmail(std::string _email) { return email = std::move(_email); }
  [[nodiscard]] std::string GetPassword() const { return password; }
  std::string SetPassword(std::string _password) { return password = std::move(_password); }

 private:
  // The secret under `key` in the credential store, or the file's value when the store has none.
  [[nodiscard]] static std::string FromStore(std::string_view key, const std::string& fromFile);
  static void ToStore(std::string_view key, const std::string& value);
  // Shows the owned power-ups' buttons once the first frame's load has filled the profile.
  platform::Routine ShowOwnedPowerUps();
  // Saves now, or at the end of the open batch.
  void Save();

  int heldSaves_ = 0;
  bool saveWaiting_ = false;
};

}  // namespace quorvel

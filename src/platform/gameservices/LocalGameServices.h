#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameservices/GameServicesClient.h"

namespace platform {

// The game services of a device without an online service: the local player is always there,
// and every progress report is kept in a small JSON file of the data folder (written atomically
// on each report). Its achievements screen is a state list of the defined achievements (see
// GameServices::Define) plus any reported id the definitions do not know, with a text form that
// is logged when the screen opens.
class LocalGameServices : public GameServicesClient {
 public:
  static constexpr std::string_view kFileName = "achievements.json";
  static constexpr std::string_view kSetAsideSuffix = "unreadable";
  static constexpr double kComplete = 100.0;

  // What the screen shows for one achievement.
  struct AchievementState {
    std::string id;
    std::string title;
    double progress = 0;  // the best reported, 0 to 100
    int reports = 0;      // how many reports arrived, repeats included
    [[nodiscard]] bool unlocked() const { return progress >= kComplete; }
  };

  // Reads the kept reports; a file that cannot be used is set aside with one warning.
  explicit LocalGameServices(std::filesystem::path file);

  void Authenticate(LifeToken owner, std::function<void(SignInStatus)> done) override;
  void AuthenticateLocalUser(LifeToken owner, std::function<void(bool)> done) override;
  // Keeps the best progress (clamped to 0..100) and counts the report; `done` gets false when
  // the file could not be written.
  void ReportProgress(std::string id, double progress, LifeToken owner,
                      std::function<void(bool)> done) override;
  void ShowAchievementsUI() override;
  void HideAchievementsUI() { overlayVisible_ = false; }

  [[nodiscard]] bool signedIn() const { return signedIn_; }
  [[nodiscard]] bool overlayVisible() const { return overlayVisible_; }
  // The defined achievements in definition order, then reported ids nobody defined.
  [[nodiscard]] std::vector<AchievementState> Achievements() const;
  [[nodiscard]] int reportCount(std::string_view id) const;
  // The screen as text: a heading with the unlocked count, then one line per achievement.
  [[nodiscard]] std::string OverlayText() const;
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  struct Record {
    std::string id;
    double progress = 0;
    int reports = 0;
  };
  void Read();
  bool Write() const;
  const Record* Find(std::string_view id) const;

  std::filesystem::path file_;
  std::vector<Record> records_;  // in order of first report
  bool signedIn_ = false;
  bool overlayVisible_ = false;
};

}  // namespace platform

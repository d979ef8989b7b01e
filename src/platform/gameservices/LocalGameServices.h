#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gameservices/GameServicesClient.h"

namespace platform {

class GameObject;
class Scene;
class Text;

// The game services of a device without an online service: the local player is always there,
// and every progress report is kept in a small JSON file of the data folder, written atomically
// when a report raises a progress or names a new id; a repeat that only adds to the count is
// written with the next such report, or when the services go. Its achievements screen is an
// interface overlay over the current scene that lists the defined achievements (see
// GameServices::Define), plus any reported id the definitions do not know, with their state and a
// close button; its text form is logged when the screen opens.
class LocalGameServices : public GameServicesClient {
 public:
  static constexpr std::string_view kFileName = "achievements.json";
  static constexpr std::string_view kSetAsideSuffix = "unreadable";
  static constexpr double kComplete = 100.0;
  static constexpr const char* kOverlayName = "Achievements Overlay";
  static constexpr int kOverlaySortingOrder = 1000;  // in front of the game's canvases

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
  ~LocalGameServices() override;

  void Authenticate(LifeToken owner, std::function<void(SignInStatus)> done) override;
  void AuthenticateLocalUser(LifeToken owner, std::function<void(bool)> done) override;
  // Keeps the best progress (clamped to 0..100) and counts the report; `done` gets false when
  // the file could not be written (for a repeat, when the last write failed).
  void ReportProgress(std::string id, double progress, LifeToken owner,
                      std::function<void(bool)> done) override;
  // Opens the overlay in the current scene (or refreshes it when it is open already).
  void ShowAchievementsUI() override;
  void HideAchievementsUI();

  [[nodiscard]] bool signedIn() const { return signedIn_; }
  // True while the overlay is up; it closes with its button or when its scene goes.
  [[nodiscard]] bool overlayVisible() const;
  // The overlay's root object while it is up, else nullptr.
  [[nodiscard]] GameObject* overlay() const { return overlayVisible() ? overlay_ : nullptr; }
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
  bool Write();
  void BuildOverlay(Scene& scene);
  void RefreshOverlay();
  const Record* Find(std::string_view id) const;

  std::filesystem::path file_;
  std::vector<Record> records_;   // in order of first report
  bool unwrittenCounts_ = false;  // repeats counted since the last write
  bool lastWriteOk_ = true;
  bool signedIn_ = false;
  GameObject* overlay_ = nullptr;  // valid while overlayLife_ is alive
  LifeToken overlayLife_;
  Text* titleText_ = nullptr;
  Text* listText_ = nullptr;
};

}  // namespace platform

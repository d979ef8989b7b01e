#pragma once

namespace platform {
class CanvasGroup;
class GameObject;
class InputField;
class Scene;
class Text;
class Transform;
}  // namespace platform

namespace quorvel {

class GuestSaveUploader;
class Leaderboard;
class LoadCloudData;
class LogIn;
class PasswordReset;
class PlayerSetter;
class SaveManager;
class SetUpManager;
class ZelkAccountCreator;

// What the online builders need of the rest of the scene.
struct OnlineLinks {
  SaveManager* profile = nullptr;
  // The main menu the set-up area hands back to.
  platform::GameObject* menu = nullptr;
  platform::CanvasGroup* menuGroup = nullptr;
};

// The set-up area: the create, log-in (restore) and reset screens over the menu, with the
// narrator text, the screen choice and the components behind them.
struct SetUpArea {
  platform::GameObject* root = nullptr;
  platform::CanvasGroup* group = nullptr;
  platform::Text* zelkText = nullptr;
  ZelkAccountCreator* screens = nullptr;
  SetUpManager* setup = nullptr;
  LogIn* logIn = nullptr;
  LoadCloudData* restore = nullptr;
  PasswordReset* reset = nullptr;
  platform::GameObject* backButton = nullptr;
};

// The leaderboard panel: ten rows, the own row, the two status texts and the refresh and retry
// buttons, under `parent`.
struct LeaderboardPanel {
  platform::GameObject* root = nullptr;
  Leaderboard* board = nullptr;
};

// The name panel: the name field, the high score and the coin button, under `parent`.
struct NamePanel {
  platform::GameObject* root = nullptr;
  PlayerSetter* setter = nullptr;
  platform::InputField* nameField = nullptr;
};

SetUpArea BuildSetUpArea(platform::Scene& scene, const OnlineLinks& links);
LeaderboardPanel BuildLeaderboardPanel(platform::Scene& scene, platform::Transform& parent,
                                       const OnlineLinks& links);
NamePanel BuildNamePanel(platform::Scene& scene, platform::Transform& parent,
                         const OnlineLinks& links);
// The guest upload of a nameless player's save file, on its own object.
GuestSaveUploader& BuildGuestSaveUploader(platform::Scene& scene, const OnlineLinks& links);

struct MenuPages;
struct RunScreens;

// Everything online on the main menu's pages: the board and the name panel on the RANKS page,
// and on the ACCOUNT page the button that opens the set-up area over the menu (with BACK and
// SAVE TO CLOUD, which replaces the account's player file with the save file); the guest upload.
struct OnlineScreens {
  SetUpArea setUp;
  LeaderboardPanel board;
  NamePanel name;
  platform::GameObject* accountButton = nullptr;
  GuestSaveUploader* uploader = nullptr;
};
OnlineScreens AddOnlineToPages(platform::Scene& scene, const RunScreens& screens,
                               SaveManager& profile, const MenuPages& pages);

}  // namespace quorvel

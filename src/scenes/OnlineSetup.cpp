/*
 * Builds the online side of the menu: the account set-up area, the leaderboard, the name panel and
 * the guest save uploader. AddOnlineToPages is the entry point; it passes the same links to the
 * four builders, puts the board and the name panel on the RANKS page and adds the button that
 * opens the set-up area from the ACCOUNT page. The working components sit on scene objects apart
 * from the panels and are connected to the widgets by pointers and listeners, so both sides have
 * to live as long as the buttons can be pressed. Sizes, positions and wording come from the
 * constants at the top.
 */
#include "scenes/OnlineSetup.h"

#include <array>
#include <string>

#include "online/GuestSaveUploader.h"
#include "online/Leaderboard.h"
#include "online/LoadCloudData.h"
#include "online/LogIn.h"
#include "online/PasswordReset.h"
#include "online/PlayerSetter.h"
#include "online/SetUpManager.h"
#include "online/ZelkAccountCreator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SwipePageMenu.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "progress/DataPersistenceManager.h"
#include "scenes/MenuSetup.h"
#include "scenes/RunScreens.h"

namespace quorvel {

using namespace platform;

namespace {

constexpr Color kNarratorColor = Color::Hex(0x9ff7c8);
constexpr Color kHeadingColor = Color::Hex(0x3cf2ff);
constexpr Color kScoreColor = Color::Hex(0xffe45c);
constexpr Color kBackdropColor{0.02f, 0.03f, 0.08f, 0.97f};  // over the menu
constexpr int kSetUpSortingOrder = 40;

// What the narrator says for each screen and each outcome: our own words.
struct Narration {
  const char* create;
  const char* login;
  const char* reset;
  const char* accountMade;
  const char* accountFound;
  const char* accountNotFound;
};
// The first three go to ZelkAccountCreator, and create is also the first text the narrator shows.
// accountMade becomes LogIn's userFound, while accountFound and accountNotFound go to
// LoadCloudData, so the two userFound members carry different lines.
constexpr Narration kNarration{
    .create =
        "New pilot? Give me a name, an e-mail and a password,\n"
        "then VERIFY and your save flies to the cloud.",
    .login =
        "Flying from another device? Type the e-mail and password\n"
        "of your account and RESTORE brings your save here.",
    .reset =
        "Lost your password? Type your account's e-mail\n"
        "and I will mail you a link to choose a new one.",
    .accountMade = "Account made! Your save is on its way to the cloud.",
    .accountFound = "Found you, pilot! Bringing your save home...",
    .accountNotFound = "I could not find that account.\nCheck the e-mail and password.",
};

// The account's settings the scene gives the components.
struct AccountSettings {
  const char* gameName;  // the name the account's player file is uploaded under
  bool isPublic;
  bool createRememberMe;
  bool restoreRememberMe;
  float screenFade;  // seconds of scaled time
};
// createRememberMe goes to LogIn and restoreRememberMe to LoadCloudData, so the two paths can
// differ. isPublic is shared by LogIn and the guest uploader.
constexpr AccountSettings kAccount{
    .gameName = "Quorvel Save",
    .isPublic = false,
    .createRememberMe = true,
    .restoreRememberMe = false,
    .screenFade = 0.4f,
};

// One element placed in its parent: centre anchor, position and size in canvas units.
struct Slot {
  // Positions count from the parent's centre with y upwards. The exception is kCloudSaveButton,
  // whose position is measured from the bottom-left corner.
  Vector2 at;
  Vector2 size;
};

struct FieldSpec {
  const char* name;
  const char* placeholder;
  Slot slot;
  // Makes Field set the password content type; otherwise the field keeps its default.
  bool masked;
};

struct ButtonSpec {
  const char* name;
  const char* label;
  Slot slot;
};

// The three screens, each a panel of fields and one action button.
constexpr Slot kScreenPanel{{0, -170}, {1100, 560}};
// The screen panel is 560 high, so its children can use y from -280 to 280. The top field reaches
// 170 + 40 = 210 and VERIFY ends at -180 - 50 = -230; the fields are 110 apart, which leaves 30
// units between them.
constexpr FieldSpec kCreateName{"Create Name Field", "Pilot name", {{0, 170}, {800, 80}}, false};
constexpr FieldSpec kCreateEmail{"Create Email Field", "E-mail", {{0, 60}, {800, 80}}, false};
constexpr FieldSpec kCreatePassword{
    "Create Password Field", "Password", {{0, -50}, {800, 80}}, true};
constexpr ButtonSpec kVerifyButton{"Verify Button", "VERIFY", {{0, -180}, {420, 100}}};
constexpr FieldSpec kLogInEmail{"Log In Email Field", "E-mail", {{0, 120}, {800, 80}}, false};
constexpr FieldSpec kLogInPassword{"Log In Password Field", "Password", {{0, 10}, {800, 80}}, true};
constexpr ButtonSpec kRestoreButton{"Restore Button", "RESTORE", {{0, -150}, {420, 100}}};
constexpr FieldSpec kResetEmail{"Reset Email Field", "E-mail", {{0, 60}, {800, 80}}, false};
constexpr ButtonSpec kResetButton{"Reset Button", "SEND RESET MAIL", {{0, -90}, {520, 100}}};
// The screen choice and the way back.
constexpr Slot kChoiceRow{{0, 200}, {1400, 100}};
// The three buttons are 440 wide and 470 apart, which leaves 30 units between them; the outer
// edges at -690 and 690 fit the 1400-wide row.
constexpr ButtonSpec kPickCreate{"Pick Create Button", "NEW ACCOUNT", {{-470, 0}, {440, 90}}};
constexpr ButtonSpec kPickLogIn{"Pick Log In Button", "RESTORE SAVE", {{0, 0}, {440, 90}}};
constexpr ButtonSpec kPickReset{"Pick Reset Button", "RESET PASSWORD", {{470, 0}, {440, 90}}};
// Replaces the account's player file with the save file as it is now (bottom-left corner).
constexpr ButtonSpec kCloudSaveButton{"Cloud Save Button", "SAVE TO CLOUD", {{30, 30}, {400, 84}}};
// Covers y 280 to 480. The choice row covers 150 to 250 and the screen panel -450 to 110, so the
// narrator box can grow down by 30 units before it meets the buttons.
constexpr Slot kNarrator{{0, 380}, {1600, 200}};
constexpr float kNarratorFont = 44;

// The leaderboard panel.
// On the left of the RANKS page.
constexpr Slot kBoardPanel{{-360, 0}, {1100, 860}};
// Row i is centred at 290 - 48 * i, so the tenth row (i = 9) sits at -142. An eleventh at -190
// would run into the player's own row, whose box starts at -200.
constexpr float kFirstRowY = 290;
constexpr float kRowStep = 48;
constexpr float kRowFont = 38;
// The place column spans x -480 to -360, the name -360 to 200 and the score 210 to 510. Widening
// one means shifting its neighbours, and the panel ends at 550.
constexpr float kPlaceX = -420, kNameX = -80, kScoreX = 360;
constexpr Vector2 kPlaceSize{120, 50}, kNameSize{560, 50}, kScoreSize{300, 50};
constexpr float kOwnRowY = -225;
constexpr Slot kBoardTitle{{0, 370}, {560, 80}};
constexpr Slot kUpdateStatus{{-400, 370}, {300, 60}};
constexpr Slot kConnectStatus{{400, 370}, {300, 60}};
constexpr Slot kBestText{{0, -285}, {800, 56}};
constexpr ButtonSpec kRefreshButton{"Refresh Button", "REFRESH", {{-200, -365}, {340, 86}}};
constexpr ButtonSpec kRetryButton{"Retry Button", "RETRY", {{200, -365}, {340, 86}}};
constexpr const char* kStatusStart = "<bounce>Offline</bounce>";

// Where the online pieces sit on their menu pages (1920 x 900, centre origin).
constexpr ButtonSpec kAccountButton{"Account Button", "ACCOUNT", {{0, 220}, {520, 110}}};
// Covers x 360 to 880, clear of the leaderboard panel, which ends at -360 + 550 = 190, and inside
// the page's right edge at 960.
constexpr Slot kNamePanelSlot{{620, 120}, {520, 140}};

// The name panel.
constexpr Vector2 kNamePanelSize{520, 140};
// The field covers y -2 to 62 and the row under it -64 to -12, inside a panel that reaches from
// -70 to 70. In the lower row the coin button ends at x -110, exactly where the score text begins.
constexpr Slot kNameField{{0, 30}, {460, 64}};
constexpr Slot kHighScoreText{{60, -38}, {340, 52}};
constexpr ButtonSpec kCoinButton{"Coin Button", "COIN", {{-170, -38}, {120, 52}}};

RectTransform& Placed(RectTransform& rt, const Slot& slot) {
  rt.Place({0.5f, 0.5f}, slot.at, slot.size);
  return rt;
}

Text& PlacedText(Scene& s, const char* name, Transform& parent, const Slot& slot, const char* text,
                 float fontSize, Color color) {
  Text& t = UiFactory::CreateText(s, name, &parent, slot.size, text, fontSize);
  Placed(*t.gameObject().GetComponent<RectTransform>(), slot);
  t.color = color;
  return t;
}

InputField& Field(Scene& s, Transform& parent, const FieldSpec& spec) {
  InputField& f =
      UiFactory::CreateInputField(s, spec.name, &parent, spec.slot.size, spec.placeholder);
  Placed(*f.gameObject().GetComponent<RectTransform>(), spec.slot);
  if (spec.masked) f.contentType = InputField::ContentType::Password;
  return f;
}

Button& PlacedButton(Scene& s, Transform& parent, const ButtonSpec& spec) {
  Button& b = UiFactory::CreateButton(s, spec.name, &parent, spec.slot.size, spec.label);
  Placed(*b.gameObject().GetComponent<RectTransform>(), spec.slot);
  return b;
}

// A screen of the set-up area: a panel with its own canvas group, hidden until picked.
CanvasFadeRoutine Screen(Scene& s, const char* name, Transform& parent) {
  Image& panel = UiFactory::CreateImage(s, name, &parent, kScreenPanel.size, UiFactory::kPanel);
  Placed(*panel.gameObject().GetComponent<RectTransform>(), kScreenPanel);
  // Both members point at the same panel: one at its object, one at the group that controls its
  // alpha. Copies of this struct still refer to that one panel.
  CanvasFadeRoutine screen;
  screen.canvases = &panel.gameObject();
  screen.canvasGroup = &panel.gameObject().AddComponent<CanvasGroup>();
  screen.fadeDuration = kAccount.screenFade;
  panel.gameObject().SetActive(false);
  return screen;
}

// Calls `fn` each time an edit of the field ends.
template <class Fn>
void OnEdited(InputField& field, Fn fn) {
  // The function is copied into the listener and the edited text is dropped, because the
  // components hold a pointer to their field instead.
  field.onEndEdit.AddListener([fn](const std::string&) { fn(); });
}

}  // namespace

// Works in three stages: widgets, then the components on the Account object, then the listeners,
// because each stage takes addresses from the one before. The result carries the pointers
// AddOnlineToPages needs to open and close the area.
SetUpArea BuildSetUpArea(Scene& s, const OnlineLinks& links) {
  SetUpArea area;
  Canvas& canvas = UiFactory::CreateCanvas(s, "Set Up", kSetUpSortingOrder);
  area.root = &canvas.gameObject();
  area.group = &area.root->AddComponent<CanvasGroup>();
  Transform& root = canvas.transform();
  Image& backdrop =
      UiFactory::CreateImage(s, "Set Up Backdrop", &root, {1920, 1080}, kBackdropColor);
  backdrop.gameObject().GetComponent<RectTransform>()->Stretch();
  area.zelkText = &PlacedText(s, "Zelk Text", root, kNarrator, kNarration.create, kNarratorFont,
                              kNarratorColor);

  // The choice row has its own canvas group because SetUpManager, LogIn and LoadCloudData each
  // receive it next to the screens' groups.
  RectTransform& choice = Placed(UiFactory::CreateElement(s, "Screen Choice", &root), kChoiceRow);
  auto& choiceGroup = choice.gameObject().AddComponent<CanvasGroup>();
  Button& pickCreate = PlacedButton(s, choice.transform(), kPickCreate);
  Button& pickLogIn = PlacedButton(s, choice.transform(), kPickLogIn);
  Button& pickReset = PlacedButton(s, choice.transform(), kPickReset);

  CanvasFadeRoutine create = Screen(s, "Create Canvas", root);
  InputField& createName = Field(s, create.canvases->transform(), kCreateName);
  InputField& createEmail = Field(s, create.canvases->transform(), kCreateEmail);
  InputField& createPassword = Field(s, create.canvases->transform(), kCreatePassword);
  Button& verify = PlacedButton(s, create.canvases->transform(), kVerifyButton);

  CanvasFadeRoutine login = Screen(s, "Log In Canvas", root);
  InputField& loginEmail = Field(s, login.canvases->transform(), kLogInEmail);
  InputField& loginPassword = Field(s, login.canvases->transform(), kLogInPassword);
  Button& restoreButton = PlacedButton(s, login.canvases->transform(), kRestoreButton);

  CanvasFadeRoutine reset = Screen(s, "Reset Canvas", root);
  InputField& resetEmail = Field(s, reset.canvases->transform(), kResetEmail);
  Button& resetButton = PlacedButton(s, reset.canvases->transform(), kResetButton);

  Button& back = UiFactory::CreateButton(s, "Set Up Back Button", &root, {170, 84}, "BACK");
  back.gameObject().GetComponent<RectTransform>()->Place({1, 1}, {-30, -30}, {170, 84});
  area.backButton = &back.gameObject();
  Button& cloudSave = UiFactory::CreateButton(s, kCloudSaveButton.name, &root,
                                              kCloudSaveButton.slot.size, kCloudSaveButton.label);
  // Placed by hand, since PlacedButton would measure from the centre; here {0, 0} is the
  // bottom-left corner and the slot's {30, 30} is the margin.
  cloudSave.gameObject().GetComponent<RectTransform>()->Place({0, 0}, kCloudSaveButton.slot.at,
                                                              kCloudSaveButton.slot.size);

  // The components sit outside the set-up root, which the hand-over switches off while their
  // routines (fades, downloads) still run.
  GameObject& account = s.CreateObject("Account");
  auto& screens = account.AddComponent<ZelkAccountCreator>();
  screens.zelkText = area.zelkText;
  screens.createCanvas = create;
  screens.loginCanvas = login;
  screens.resetCanvas = reset;
  screens.createText = kNarration.create;
  screens.loginText = kNarration.login;
  screens.resetText = kNarration.reset;
  area.screens = &screens;

  auto& setup = account.AddComponent<SetUpManager>();
  setup.setupCanvas = area.root;
  setup.canvasGroup = area.group;
  // Holds the choice row and all three screens. The ACCOUNT button's listener walks this list to
  // restore them, so a new screen has to be added here or it can stay faded when the area is
  // opened again.
  setup.canvases = {&choiceGroup, create.canvasGroup.get(), login.canvasGroup.get(),
                    reset.canvasGroup.get()};
  setup.menuCanvas = links.menu;
  setup.menuGroup = links.menuGroup;
  area.setup = &setup;

  auto& logIn = account.AddComponent<LogIn>();
  logIn.save = links.profile;
  logIn.fileName = std::string(DataPersistenceManager::kSaveFileName);
  logIn.gameName = kAccount.gameName;
  logIn.isPublic = kAccount.isPublic;
  logIn.rememberMe = kAccount.createRememberMe;
  logIn.zelkText = area.zelkText;
  logIn.userFound = kNarration.accountMade;
  logIn.canvases = {create.canvases};
  logIn.canvasGroup = {create.canvasGroup, &choiceGroup};
  logIn.inputNameField = &createName;
  logIn.inputEmailField = &createEmail;
  logIn.inputPasswordField = &createPassword;
  area.logIn = &logIn;

  auto& restore = account.AddComponent<LoadCloudData>();
  restore.setup = &setup;
  restore.rememberMe = kAccount.restoreRememberMe;
  restore.canvases = {login.canvasGroup, &choiceGroup};
  restore.zelkText = area.zelkText;
  restore.userFound = kNarration.accountFound;
  restore.userNotFound = kNarration.accountNotFound;
  restore.inputEmailField = &loginEmail;
  restore.inputPasswordField = &loginPassword;
  area.restore = &restore;

  auto& resetter = account.AddComponent<PasswordReset>();
  resetter.zelkText = area.zelkText;
  // In spite of the member's name, this is the reset screen's e-mail field, the only field that
  // screen has.
  resetter.inputPasswordField = &resetEmail;
  area.reset = &resetter;

  // Scene bindings.
  pickCreate.onClick.AddListener([&screens] { screens.PickCreateCanvas(); });
  // The captured references name components in the scene, not locals of this function, so the
  // listeners can run after it has returned. The components must outlive the buttons' last click.
  pickLogIn.onClick.AddListener([&screens] { screens.PickLogInCanvas(); });
  pickReset.onClick.AddListener([&screens] { screens.PickResetCanvas(); });
  // Each field reports on its own when its edit ends, so the component gets the name, e-mail and
  // password one at a time and in any order.
  OnEdited(createName, [&logIn] { logIn.SetName(); });
  OnEdited(createEmail, [&logIn] { logIn.SetEmail(); });
  OnEdited(createPassword, [&logIn] { logIn.SetPassword(); });
  verify.onClick.AddListener([&logIn] { logIn.UserVerification(); });
  OnEdited(loginEmail, [&restore] { restore.SetEmail(); });
  OnEdited(loginPassword, [&restore] { restore.SetPassword(); });
  restoreButton.onClick.AddListener([&restore] { restore.LogIn(); });
  resetButton.onClick.AddListener([&resetter] { resetter.ResetPassword(); });
  cloudSave.onClick.AddListener([&logIn] { logIn.OverrideData(); });

  area.root->SetActive(false);
  return area;
}

LeaderboardPanel BuildLeaderboardPanel(Scene& s, Transform& parent, const OnlineLinks& links) {
  LeaderboardPanel panel;
  Image& bg =
      UiFactory::CreateImage(s, "Leaderboard Panel", &parent, kBoardPanel.size, UiFactory::kPanel);
  Placed(*bg.gameObject().GetComponent<RectTransform>(), kBoardPanel);
  panel.root = &bg.gameObject();
  Transform& root = bg.transform();
  PlacedText(s, "Leaderboard Title", root, kBoardTitle, "<wiggle>TOP PILOTS</wiggle>", 60,
             kHeadingColor);

  // The component lives outside the panel, so its session opens on the first frame even while
  // the panel is hidden.
  auto& board = s.CreateObject("Leaderboard").AddComponent<Leaderboard>();
  board.save = links.profile;
  // Builds one line of three texts that share a height and a colour. It captures by reference,
  // which works because it is called only inside this function.
  auto row = [&](const std::string& label, float y, const char* place, const char* name,
                 const char* score, Color color) {
    struct Row {
      Text* place;
      Text* name;
      Text* score;
    };
    Row r{};
    r.place = &PlacedText(s, (label + " Place").c_str(), root, {{kPlaceX, y}, kPlaceSize}, place,
                          kRowFont, color);
    r.name = &PlacedText(s, (label + " Name").c_str(), root, {{kNameX, y}, kNameSize}, name,
                         kRowFont, color);
    r.score = &PlacedText(s, (label + " Score").c_str(), root, {{kScoreX, y}, kScoreSize}, score,
                          kRowFont, color);
    // Names start on a common left edge and scores end on a common right edge, so the digits line
    // up whatever their count.
    r.name->alignment = TextAnchor::MiddleLeft;
    r.score->alignment = TextAnchor::MiddleRight;
    return r;
  };
  for (int i = 0; i < Leaderboard::kRows; ++i) {
    // Places count from 1: i = 0 gives the object name "Row 1 Place" and the text "1.".
    const std::string place = std::to_string(i + 1);
    auto r = row("Row " + place, kFirstRowY - kRowStep * static_cast<float>(i),
                 (place + ".").c_str(), "-", "-", UiFactory::kTextColor);
    // Both lists are filled in step, so the same index means the same row in each.
    board.names.push_back(r.name);
    board.scores.push_back(r.score);
  }
  auto own = row("My", kOwnRowY, "-", "YOU", "-", kScoreColor);
  board.myPlace = own.place;
  board.myName = own.name;
  board.myScore = own.score;
  board.myBest = &PlacedText(s, "My Best", root, kBestText, "", 40, kScoreColor);
  board.updateText =
      &PlacedText(s, "Update Status", root, kUpdateStatus, kStatusStart, 36, UiFactory::kDim);
  board.connectText =
      &PlacedText(s, "Connect Status", root, kConnectStatus, kStatusStart, 36, UiFactory::kDim);
  PlacedButton(s, root, kRefreshButton).onClick.AddListener([&board] {
    board.UpdateLeaderboards();
  });
  PlacedButton(s, root, kRetryButton).onClick.AddListener([&board] { board.BackendConnection(); });
  panel.board = &board;
  return panel;
}

// Gives the panel its size but leaves its position to the caller, which places it with
// kNamePanelSlot. That slot's size has to stay equal to kNamePanelSize, since the contents are
// laid out for it.
NamePanel BuildNamePanel(Scene& s, Transform& parent, const OnlineLinks& links) {
  NamePanel panel;
  RectTransform& rt = UiFactory::CreateElement(s, "Name Panel", &parent, kNamePanelSize);
  panel.root = &rt.gameObject();
  InputField& field = UiFactory::CreateInputField(s, "Name Input Field", &rt.transform(),
                                                  kNameField.size, "Your pilot name");
  Placed(*field.gameObject().GetComponent<RectTransform>(), kNameField);
  Text& score =
      PlacedText(s, "High Score Text", rt.transform(), kHighScoreText, "0", 44, kScoreColor);
  score.alignment = TextAnchor::MiddleLeft;
  Button& coin = PlacedButton(s, rt.transform(), kCoinButton);

  // Outside the panel, so its checks run from the first frame whichever page is shown.
  auto& setter = s.CreateObject("Player Setter").AddComponent<PlayerSetter>();
  setter.saveManager = links.profile;
  setter.nameInputField = &field;
  setter.scoreText = &score;
  OnEdited(field, [&setter] { setter.SetName(); });
  coin.onClick.AddListener([&setter] { setter.InsertCoin(); });
  panel.setter = &setter;
  panel.nameField = &field;
  return panel;
}

// Needs no widgets, only the profile; its file name and visibility come from the same constants as
// LogIn's.
GuestSaveUploader& BuildGuestSaveUploader(Scene& s, const OnlineLinks& links) {
  auto& uploader = s.CreateObject("Guest Save Uploader").AddComponent<GuestSaveUploader>();
  uploader.save = links.profile;
  uploader.fileName = std::string(DataPersistenceManager::kSaveFileName);
  uploader.isPublic = kAccount.isPublic;
  return uploader;
}

OnlineScreens AddOnlineToPages(Scene& s, const RunScreens& screens, SaveManager& profile,
                               const MenuPages& pages) {
  OnlineScreens o;
  const OnlineLinks links{
      .profile = &profile, .menu = screens.menu, .menuGroup = screens.menuGroup};

  // The RANKS page: the board on the left, the name panel on the right.
  RectTransform& ranks = *pages.pages[MenuPages::kRanks];
  o.board = BuildLeaderboardPanel(s, ranks.transform(), links);
  o.name = BuildNamePanel(s, ranks.transform(), links);
  Placed(*o.name.root->GetComponent<RectTransform>(), kNamePanelSlot);

  o.setUp = BuildSetUpArea(s, links);
  o.uploader = &BuildGuestSaveUploader(s, links);
  PlayerSetter* setter = o.name.setter;
  // The listener captures the plain pointer by value, because the struct it was read from is a
  // local of this function.
  o.setUp.restore->onRestored.AddListener([setter] { setter->ShowProfile(); });

  // Entering the RANKS page fetches the board for the log as well.
  LogIn* account = o.setUp.logIn;
  pages.swipe->onPageChangeEnded.AddListener([account](int page) {
    // The event counts pages from 1 while kRanks counts from 0: kRanks is 1, so this matches page
    // 2.
    if (page == MenuPages::kRanks + 1) account->LoadLeaderBoard();
  });

  // The ACCOUNT page: the button that opens the set-up area over the menu.
  RectTransform& accountPage = *pages.pages[MenuPages::kAccount];
  Button& accountButton = PlacedButton(s, accountPage.transform(), kAccountButton);
  o.accountButton = &accountButton.gameObject();

  // The set-up area covers the menu; opening it again after a hand-over shows it whole.
  GameObject* menuRoot = screens.menu;
  CanvasGroup* menuGroup = screens.menuGroup;
  SetUpArea area = o.setUp;
  accountButton.onClick.AddListener([area, menuRoot] {
    area.group->alpha = 1;
    // A hand-over can leave these groups faded or not interactable. The choice row and the three
    // screens are all reset, hidden ones too, so whichever is picked next can be used.
    for (auto& group : area.setup->canvases) {
      group->alpha = 1;
      group->interactable = true;
    }
    menuRoot->SetActive(false);
    area.root->SetActive(true);
    // Comes last, once the area is active, so each opening asks for the create screen whatever was
    // picked the time before.
    area.screens->PickCreateCanvas();
  });
  // Undoes the opening in reverse. The menu's alpha is set to 1 as well, because SetUpManager
  // holds the same group and may have changed it.
  area.backButton->GetComponent<Button>()->onClick.AddListener([area, menuRoot, menuGroup] {
    area.root->SetActive(false);
    menuRoot->SetActive(true);
    menuGroup->alpha = 1;
  });
  return o;
}

}  // namespace quorvel

/*
 * Follows a player name from the save file into the input field and back, and checks when the
 * field locks. The panel looks at the profile 0.8 s after its start or after an entry, and a name
 * that is not empty locks the field. Entries are written to the save at once, so the file can be
 * checked without waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/SoundNames.h"
#include "online/PlayerSetter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "progress/ProgressFixture.h"

namespace {

using quorvel::GameData;
using quorvel::PlayerSetter;

// The name panel on a real profile and save file.
class PlayerSetterTest : public progress_test::ProgressFixture {
 public:
  void StartPanel() {
    scene->BeginBuild();
    BuildGame(*scene);
    auto& canvas = platform::UiFactory::CreateCanvas(*scene, "Menu");
    field = &platform::UiFactory::CreateInputField(*scene, "Name", &canvas.transform(), {400, 60},
                                                   "name");
    score = &platform::UiFactory::CreateText(*scene, "High Score", &canvas.transform(), {300, 60},
                                             "", 40);
    setter = &scene->CreateObject("Player Setter").AddComponent<PlayerSetter>();
    setter->saveManager = profile;
    setter->nameInputField = field;
    setter->scoreText = score;
    // Ending an edit is what calls SetName; the listener is attached here in place of a scene's
    // own wiring.
    field->onEndEdit.AddListener([this](const std::string&) { setter->SetName(); });
    scene->EndBuild();
    Step();
  }
  // Setting the text alone is not an entry: the field is activated and deactivated around it so
  // that the end-of-edit event fires.
  void Type(const std::string& text) {
    field->ActivateInputField();
    field->SetText(text);
    field->DeactivateInputField();
  }

  platform::InputField* field = nullptr;
  platform::Text* score = nullptr;
  PlayerSetter* setter = nullptr;
};

TEST_F(PlayerSetterTest, TheProfileIsShownAndASavedNameLockedAtPointEightSeconds) {
  struct Case {
    const char* saved;
    bool locked;
  };
  // Three spaces lock the field as a real name does, since the name is not trimmed before the test
  // for empty.
  for (const Case& c : {Case{"Ada", true}, Case{"", false}, Case{"   ", true}}) {
    SCOPED_TRACE(std::string("name '") + c.saved + "'");
    GameData start;
    start._id = c.saved;
    start.highScore = 4200;
    WriteRecord(start);
    scene = &engine.LoadEmptyScene("Test");
    StartPanel();
    // Just short of the 0.8 s check, so the field is still open and the score blank; 0.06 s more
    // passes it.
    StepSeconds(0.75);
    EXPECT_TRUE(field->interactable);
    EXPECT_EQ(score->text, "");
    StepSeconds(0.06);
    EXPECT_EQ(field->interactable, !c.locked);
    EXPECT_EQ(field->text(), c.saved);
    EXPECT_EQ(score->text, "4200");
  }
}

TEST_F(PlayerSetterTest, EntriesSaveAtOnceAndTheLaterNameDecidesTheLock) {
  StartPanel();
  StepSeconds(0.2);
  Type("Zed");  // before the first check: that check locks it
  EXPECT_EQ(FileRecord()->_id, "Zed");
  StepSeconds(0.65);
  EXPECT_FALSE(field->interactable);
  EXPECT_EQ(field->text(), "Zed");

  // An empty entry saves the empty name and leaves the field open; of two entries within
  // 0.8 s, the later one decides.
  scene = &engine.LoadEmptyScene("Test");
  // Without this the new scene would load "Zed" and lock the field at its first check.
  std::filesystem::remove(SaveFile());
  StartPanel();
  StepSeconds(0.9);
  Type("");
  EXPECT_EQ(FileRecord()->_id, "");
  StepSeconds(0.9);
  EXPECT_TRUE(field->interactable);
  Type("Kim");
  // The next look at the field comes 0.9 s after "Kim" but just 0.6 s after the empty entry, so a
  // lock decided by "Kim" would already show.
  StepSeconds(0.3);
  Type("");
  EXPECT_EQ(FileRecord()->_id, "");
  StepSeconds(0.6);
  EXPECT_TRUE(field->interactable) << "the later, empty name wins";
  Type("Lee");
  StepSeconds(0.85);
  EXPECT_FALSE(field->interactable);
  EXPECT_EQ(profile->id, "Lee");
}

}  // namespace

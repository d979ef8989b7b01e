/*
 * Drives a SizeManager through its two step operations and checks three results: the elements'
 * scales, the text shown and the stored preference. The fixture builds the scene against a
 * preference store in a temporary directory, and a test must step one frame before the manager has
 * applied its starting sizes. After that the tests call the operations directly and read the
 * results without another frame. A table runs the same walk over both rows, while separate tests
 * cover elements of unequal scale and a row with no elements.
 */
#include "run/SizeManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/TempDir.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/PlayerSettings.h"
#include "progress/PreferenceKeys.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace quorvel;

namespace {

// A size manager with two stick elements and two button elements, each with its own z scale.
class SizeManagerTest : public testsupport::EngineFixture {
 public:
  SizeManagerTest() {
    Preferences::Open(dir.path());
    scene->CreateObject("Settings").AddComponent<PlayerSettings>();
    manager = &scene->CreateObject("Sizes").AddComponent<SizeManager>();
    auto element = [&](const char* name, float z) {
      auto& rect = scene->CreateObject(name).AddComponent<RectTransform>();
      rect.transform().SetLocalScale({1, 1, z});
      return &rect;
    };
    // The four z values differ so that a check can tell whether an element kept its own depth: the
    // tests expect 4 for the second stick element and 5 for the first button.
    manager->gameplayButtonsTransform = {element("Stick", 3), element("StickBase", 4)};
    manager->ButtonsTransform = {element("Fire", 5), element("Trust", 6)};
    stickText = &scene->CreateObject("StickSize").AddComponent<Text>();
    buttonText = &scene->CreateObject("ButtonSizeText").AddComponent<Text>();
    manager->buttonSize = stickText;
    manager->buttonSizeText = buttonText;
  }
  // This body runs before the members are destroyed, so the store is closed while dir still
  // exists.
  ~SizeManagerTest() override { Preferences::Close(); }

  [[nodiscard]] static Vector3 Scale(const Ref<RectTransform>& r) {
    return r->transform().localScale();
  }

  storage_test::TempDir dir;
  SizeManager* manager = nullptr;
  Text* stickText = nullptr;
  Text* buttonText = nullptr;
};

TEST_F(SizeManagerTest, FirstFrameAppliesTheStoredSizesKeepingZ) {
  Step();
  EXPECT_EQ(stickText->text, "0.5");
  EXPECT_EQ(buttonText->text, "1.0");
  EXPECT_EQ(Scale(manager->gameplayButtonsTransform[1]), (Vector3{0.5f, 0.5f, 4}));
  EXPECT_EQ(Scale(manager->ButtonsTransform[0]), (Vector3{1, 1, 5}));

  // The new value arrives after the first frame, so three more frames must leave the text at 0.5.
  Preferences::SetFloat(PreferenceKeys::kJoystickSize, 1.2f);
  Step(3);  // applied once only
  EXPECT_EQ(stickText->text, "0.5");
}

// One row of the table: its step operation, key, text, elements and range.
struct Row {
  const char* name;
  std::function<void(SizeManager&, bool)> step;
  std::string_view key;
  Text* SizeManagerTest::*text;
  std::vector<Ref<RectTransform>> SizeManager::*elements;
  float smallest;
  float largest;
  int steps;  // from end to end
};

TEST_F(SizeManagerTest, StepsWalkTheRangeAndClampAtBothEnds) {
  const Row rows[] = {
      {"stick", [](SizeManager& m, bool up) { m.ButtonSize(up); }, PreferenceKeys::kJoystickSize,
       &SizeManagerTest::stickText, &SizeManager::gameplayButtonsTransform, 0.5f, 1.4f, 9},
      {"buttons", [](SizeManager& m, bool up) { m.ButtonsSizeTwo(up); },
       PreferenceKeys::kButtonSize, &SizeManagerTest::buttonText, &SizeManager::ButtonsTransform,
       1.0f, 1.4f, 4},
  };
  Step();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto& elements = manager->*row.elements;
    const float z = Scale(elements[0]).z;
    // Puts both elements at the bottom of the range, and both get the first one's z, so the stick
    // row runs with z 3 throughout.
    for (auto& e : elements) e->transform().SetLocalScale({row.smallest, row.smallest, z});
    for (int i = 1; i <= row.steps; ++i) {
      row.step(*manager, true);
      // For the stick row, the third step up must show the text for 0.5 + 0.3, which is 0.8.
      EXPECT_EQ((this->*row.text)->text, SizeManager::FormatSize(row.smallest + 0.1f * i));
    }
    EXPECT_EQ(Scale(elements[0]), (Vector3{row.largest, row.largest, z}));
    // With the key gone, the value read back below can only come from the clamped step, not from
    // the walk before it.
    Preferences::DeleteKey(row.key);
    row.step(*manager, true);  // at the top: stays, stored again
    EXPECT_EQ(Scale(elements[1]).x, row.largest);
    EXPECT_EQ(Preferences::GetFloat(row.key), row.largest);
    EXPECT_EQ((this->*row.text)->text, SizeManager::FormatSize(row.largest));

    for (int i = 0; i < row.steps; ++i) row.step(*manager, false);
    EXPECT_EQ(Scale(elements[0]), (Vector3{row.smallest, row.smallest, z}));
    Preferences::DeleteKey(row.key);
    row.step(*manager, false);  // at the bottom likewise
    EXPECT_EQ(Scale(elements[1]).y, row.smallest);
    EXPECT_EQ(Preferences::GetFloat(row.key), row.smallest);
    EXPECT_EQ((this->*row.text)->text, SizeManager::FormatSize(row.smallest));
  }
}

TEST_F(SizeManagerTest, UnequalScalesKeepTheirGapUntilOneLeavesTheRange) {
  Step();
  auto& stick = manager->gameplayButtonsTransform[0];
  auto& base = manager->gameplayButtonsTransform[1];
  // x and y differ here to show that they move separately inside the range: one step up gives 0.9
  // and 1.25, a second 1.0 and 1.35. A third would bring y to 1.45, so x jumps from 1.0 to 1.4
  // with it and their gap is lost.
  stick->transform().SetLocalScale({0.8f, 1.15f, 3});
  base->transform().SetLocalScale({0.6f, 0.6f, 4});
  manager->ButtonSize(true);
  EXPECT_FLOAT_EQ(Scale(stick).x, 0.9f);
  EXPECT_FLOAT_EQ(Scale(stick).y, 1.25f);
  // The text and the stored value are the last element's.
  EXPECT_EQ(stickText->text, "0.7");
  EXPECT_FLOAT_EQ(Preferences::GetFloat(PreferenceKeys::kJoystickSize), 0.7f);
  manager->ButtonSize(true);
  manager->ButtonSize(true);  // y would pass 1.4: both go to the top
  EXPECT_EQ(Scale(stick), (Vector3{1.4f, 1.4f, 3}));
}

TEST_F(SizeManagerTest, EmptyRowLeavesItsTextAndPreferenceAlone) {
  Step();
  // Without elements there is no last scale to report, so steps in either direction must keep both
  // the text and the stored 1.0.
  manager->ButtonsTransform.clear();
  manager->ButtonsSizeTwo(true);
  manager->ButtonsSizeTwo(false);
  EXPECT_EQ(buttonText->text, "1.0");
  EXPECT_EQ(Preferences::GetFloat(PreferenceKeys::kButtonSize), 1.0f);
  manager->ButtonSize(true);  // the other row still works
  EXPECT_EQ(stickText->text, "0.6");
}

}  // namespace

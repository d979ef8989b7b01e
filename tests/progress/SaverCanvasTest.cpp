/*
 * Checks that CanvaserEnabler passes its argument to the interactable flag of both listed groups
 * and leaves alpha and raycast blocking as they were.
 */
#include "progress/SaverCanvas.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using platform::CanvasGroup;
using quorvel::SaverCanvas;

namespace {

class SaverCanvasTest : public testsupport::EngineFixture {};

TEST_F(SaverCanvasTest, SetsEveryGroupsInteractableSwitchAndNothingElse) {
  auto& saver = scene->CreateObject("Saver").AddComponent<SaverCanvas>();
  auto& save = scene->CreateObject("Save").AddComponent<CanvasGroup>();
  auto& load = scene->CreateObject("Load").AddComponent<CanvasGroup>();
  // Half alpha is neither shown nor hidden, so a stray write of 0 or 1 would fail below.
  load.alpha = 0.5f;
  saver.groups = {&save, &load};
  saver.CanvaserEnabler(false);
  EXPECT_FALSE(save.interactable);
  EXPECT_FALSE(load.interactable);
  EXPECT_EQ(load.alpha, 0.5f);
  EXPECT_TRUE(load.blocksRaycasts);
  saver.CanvaserEnabler(true);
  EXPECT_TRUE(save.interactable);
  EXPECT_TRUE(load.interactable);
}

}  // namespace

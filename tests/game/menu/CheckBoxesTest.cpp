// The menu's check boxes have one look: before any quality is chosen the three quality boxes are
// drawn as the unticked language box is, not as plain squares.

#include <gtest/gtest.h>

#include "engine/ui/Widgets.h"
#include "tests/support/HeadlessGame.h"

namespace {

using CheckBoxesTest = mvtest::HeadlessGame;

TEST_F(CheckBoxesTest, UntickedQualityBoxesLookLikeTheUntickedLanguageBox) {
  LoadScene(1);
  StepFrames(2);
  // English is the first language: its box is ticked, Bengali's is not.
  const engine::Sprite* ticked = Get<engine::Image>("EnglishCheckBox")->GetSprite();
  const engine::Sprite* unticked = Get<engine::Image>("BanglaCheckBox")->GetSprite();
  ASSERT_NE(unticked, nullptr);
  ASSERT_NE(ticked, unticked);
  for (const char* box : {"LowCheckBox", "MediumCheckBox", "HighCheckBox"})
    EXPECT_EQ(Get<engine::Image>(box)->GetSprite(), unticked) << box;
}

}  // namespace

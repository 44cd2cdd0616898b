// The persisted key table's rules, the language value and the rank.

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "game/state/Language.h"
#include "game/state/PlayerPrefsKeys.h"
#include "game/state/RankManager.h"
#include "tests/support/HeadlessGame.h"

namespace {

using KeysAndRankTest = mvtest::HeadlessGame;

// Pins the texts that values are saved under, the rule that turns a stored number into a language,
// and how the rank is worked out from experience.
TEST_F(KeysAndRankTest, PatchKeysAndTheNamedPatchKeysAreTheSameKeys) {
  EXPECT_EQ(PlantableKey(1), PlayerPrefsKeys::Plantable1);
  EXPECT_EQ(PlantableKey(6), PlayerPrefsKeys::Plantable6);
  EXPECT_EQ(std::string(PlayerPrefsKeys::Plantable) + "3", PlantableKey(3));
  // The text has one s fewer than the constant's name; saved values are found by the text.
  EXPECT_EQ(PlayerPrefsKeys::SolarPanelssInstalled, "SolarPanelsInstalled");
}

TEST_F(KeysAndRankTest, ZeroIsEnglishAndEveryOtherValueBengali) {
  // -1 shows that the rule tests for zero and not for the sign.
  const std::pair<int, bool> cases[] = {{0, true}, {1, false}, {2, false}, {-1, false}};
  for (auto [value, english] : cases) {
    EXPECT_EQ(IsEnglish(value), english) << value;
    EXPECT_EQ(ByLanguage(value, std::string_view("Level"), std::string_view("স্তর")), english ? "Level" : "স্তর");
  }
}

TEST_F(KeysAndRankTest, RankIsExpOverAThousandAndTheLastManagerMadeIsTheInstance) {
  auto objects = LoadObjects(R"({"objects": [
    {"id": "a", "components": [{"type": "RankManager"}]},
    {"id": "b", "components": [{"type": "RankManager"}]}]})");
  // A later manager replaces the earlier one, even while that one is still alive.
  EXPECT_EQ(RankManager::Instance.GetOrNull(), objects[1]->GetComponent<RankManager>());
  RankManager::Instance->UpdateExp(2500);
  // 2500 / 1000 = 2.5, stored as a float so the fraction is kept.
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(PlayerPrefsKeys::Rank), 2.5f);
}

}  // namespace

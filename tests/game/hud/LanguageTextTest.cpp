// Static captions follow the stored language, at once when it changes.

#include <gtest/gtest.h>

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Widgets.h"
#include "tests/support/HeadlessGame.h"

namespace {

using engine::Prefs;

struct LanguageTextTest : mvtest::HeadlessGame {
  std::string Caption() { return Get<engine::Text>("Play")->GetText(); }
};

TEST_F(LanguageTextTest, CaptionFollowsTheStoredLanguage) {
  LoadObjects(R"({"objects": [{"id": "play", "name": "Play", "components": [{"type": "Text"},
    {"type": "LanguageText", "fields": {"_English": "Play", "_Bangla": "খেলুন"}}]}]})");
  EXPECT_EQ(Caption(), "Play");
  // Reading the language must leave the key absent; English is only the fallback.
  EXPECT_FALSE(Prefs::HasKey("Language"));  // shown, not stored
  // Of the values tried, 0 gives English and both 1 and 7 give Bangla. 7 follows 0 so that the
  // caption has to change.
  struct Step {
    int language;
    const char* shown;
  } steps[] = {{1, "খেলুন"}, {0, "Play"}, {7, "খেলুন"}};
  for (const auto& step : steps) {
    Prefs::SetInt("Language", step.language);
    StepFrames(1);
    EXPECT_EQ(Caption(), step.shown) << step.language;
  }
  // The caption shows Bangla at this point, so English can only come from the missing key.
  Prefs::DeleteAll();
  StepFrames(1);
  EXPECT_EQ(Caption(), "Play");
}

}  // namespace

// The console helper's exact line format.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/state/PrettyDebug.h"

namespace {

using ::testing::ElementsAre;

// Captures the log and compares whole lines, so a change to the order of prefix, message copies or
// tags fails here.
TEST(PrettyDebugTest, LineNamesTheCallersFileAndLineThenTheMessageTwice) {
  engine::LogCapture log;
  // The call must stay on the very next line, because the expected prefix holds its line number.
  int line = __LINE__ + 1;
  PrettyDebug::Log("Place buckets", PrettyColor::Green, false, false);
  EXPECT_THAT(log.Texts(), ElementsAre("[PrettyDebugTest.cpp:" + std::to_string(line) +
                                       "] Place buckets<color=green>Place buckets</color>"));
}

TEST(PrettyDebugTest, CallerMayNameItsPlaceAndOnlyTheFileNameIsShown) {
  engine::LogCapture log;
  // Everything up to the last slash is dropped; a name without an extension is kept as it is, and
  // the function name is not shown.
  PrettyDebug::Log("part", PrettyColor::White, false, false, "Assets/Scripts/WaterCollectorLearningTrigger", 99, "GetInfo");
  EXPECT_THAT(log.Texts(), ElementsAre("[WaterCollectorLearningTrigger:99] part<color=white>part</color>"));
}

TEST(PrettyDebugTest, ItalicEnclosesBoldInBothCopies) {
  engine::LogCapture log;
  PrettyDebug::Log("x", PrettyColor::Red, true, true, "a/b.cpp", 1, "");
  EXPECT_THAT(log.Texts(), ElementsAre("[b.cpp:1] <i><b>x</b></i><color=red><i><b>x</b></i></color>"));
}

TEST(PrettyDebugTest, EmptyMessageIsReportedAndStillLogged) {
  engine::LogCapture log;
  PrettyDebug::Log("", PrettyColor::Blue, false, false, "f.cpp", 5, "");
  auto lines = log.Lines();
  // Stops the test here if a line is missing, since both are indexed below.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  EXPECT_EQ(lines[0].text, "Pretty Debug received empty string to print");
  EXPECT_EQ(lines[1].text, "[f.cpp:5] <color=blue></color>");
}

TEST(PrettyDebugTest, ColourNamesWithWhiteForValuesOutsideTheTable) {
  // Plain numbers, so that the order of the enum is checked too and values on either side of the
  // table, 9 and -1, can be passed.
  const std::pair<int, const char*> cases[] = {{0, "red"},   {3, "yellow"}, {5, "magenta"}, {7, "black"},
                                               {8, "grey"},  {9, "white"},  {-1, "white"}};
  for (auto [value, name] : cases)
    EXPECT_EQ(PrettyDebug::ConvertPrettyColorToString(static_cast<PrettyColor>(value)), name) << value;
}

TEST(PrettyDebugTest, SizedLineHasNoPrefixAndShowsTheMessageOnce) {
  engine::LogCapture log;
  PrettyDebug::LogWithSize("big", PrettyColor::Cyan, 20, false, true);
  // The size tag is outermost, then the colour, then the bold; neither file nor line comes before
  // them.
  EXPECT_THAT(log.Texts(), ElementsAre("<size=20><color=cyan><b>big</b></color></size>"));
}

}  // namespace

// The monsoon binary's flags end to end: a flag missing its value is refused with the usage
// line before anything opens, and headless runs keep progress where window runs do: the
// --data-dir flag, else the settings file's "dataDir".

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/RunProcess.h"
#include "tests/support/TempDir.h"

namespace {

struct DataFolderFlagsTest : ::testing::Test {
  mvtest::TempDir dir{"mv-flags"};
  std::filesystem::path fromFile = dir.Path() / "from-file", fromFlag = dir.Path() / "from-flag";
  std::filesystem::path settings = dir.Path() / "settings.json", output = dir.Path() / "output.txt";

  void SetUp() override { std::ofstream(settings) << R"({ "dataDir": ")" << fromFile.string() << R"(" })"; }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), MV_MONSOON);
    return mvtest::RunProcess(args, output);
  }
  std::string Output() const {
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(DataFolderFlagsTest, AFlagWithoutItsValueIsRefusedWithTheUsageLine) {
  // Each would have opened a window or run without end had the next flag been taken as the value.
  const std::vector<std::vector<std::string>> lines = {
      {"--data-dir", "--headless"}, {"--settings", "--headless"}, {"--headless", "--frames", "--offline"}};
  for (const auto& line : lines) {
    EXPECT_EQ(Run(line), 2) << line[0] << " " << line[1];
    EXPECT_NE(Output().find("usage: monsoon"), std::string::npos) << Output();
    EXPECT_FALSE(std::filesystem::exists("--headless"));
  }
}

TEST_F(DataFolderFlagsTest, HeadlessRunsKeepProgressInTheFlagsFolderElseTheSettingsFiles) {
  struct Case {
    std::vector<std::string> flags;
    const std::filesystem::path* kept;
    const std::filesystem::path* untouched;
  };
  const std::vector<Case> cases = {
      {{"--settings", settings.string()}, &fromFile, &fromFlag},
      {{"--settings", settings.string(), "--data-dir", fromFlag.string()}, &fromFlag, &fromFile},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(fromFile);
    std::filesystem::remove_all(fromFlag);
    std::vector<std::string> args = {"--headless", "--scene", "0", "--frames", "3"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    ASSERT_EQ(Run(args), 0) << Output();
    EXPECT_TRUE(std::filesystem::exists(*c.kept / "prefs.db")) << c.kept->string();
    EXPECT_FALSE(std::filesystem::exists(*c.untouched)) << c.untouched->string();
  }
}

}  // namespace

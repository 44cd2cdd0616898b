#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, ReadsTheHeadlessRunnersFlags) {
  auto parsed = ParseCommandLine({"--headless", "--scene", "2", "--frames", "600", "--data-dir", "/tmp/d", "--android", "--offline"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->scene, 2);
  EXPECT_EQ(parsed.options->frames, 600);
  EXPECT_EQ(parsed.options->dataDir, "/tmp/d");
  EXPECT_TRUE(parsed.options->android);
  EXPECT_TRUE(parsed.options->offline);
}

TEST(CommandLineTest, WrongLinesExplainThemselves) {
  const std::vector<std::vector<std::string>> bad = {
      {"--scene"}, {"--scene", "two"}, {"--frames", "-1"}, {"--data-dir", ""}, {"--bogus"}};
  for (const auto& args : bad) {
    auto parsed = ParseCommandLine(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find("usage: monsoon"), std::string::npos);
  }
  auto help = ParseCommandLine({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
}

}  // namespace

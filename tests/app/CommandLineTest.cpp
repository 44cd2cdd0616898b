/*
 * Feeds argument lists, without a program name, to ParseCommandLine and checks both outcomes:
 * filled options, or no options with an exit code. Refused lines exit with 2 and carry the usage
 * line, while --help exits with 0. The last test settles how a missing value is told from a value
 * that merely looks odd.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, ReadsTheHeadlessRunnersFlags) {
  auto parsed = ParseCommandLine({"--headless", "--scene", "2", "--frames", "600", "--data-dir", "/tmp/d", "--android", "--offline",
                                  "--backend", "https://school.example:8443"});
  ASSERT_TRUE(parsed.options);
  EXPECT_TRUE(parsed.options->headless);
  EXPECT_EQ(parsed.options->scene, 2);
  EXPECT_EQ(parsed.options->frames, 600);
  EXPECT_EQ(parsed.options->dataDir, "/tmp/d");
  EXPECT_TRUE(parsed.options->android);
  EXPECT_TRUE(parsed.options->offline);
  EXPECT_EQ(parsed.options->backendUrl, "https://school.example:8443");
}

TEST(CommandLineTest, ReadsTheWindowAndScreenshotFlags) {
  auto parsed = ParseCommandLine({"--size", "800x600", "--fullscreen", "--quality", "2", "--settings", "/tmp/s.json",
                                  "--screenshot", "shot.png"});
  ASSERT_TRUE(parsed.options) << parsed.message;
  const AppOptions& o = *parsed.options;
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_EQ(o.fullscreen, true);
  EXPECT_EQ(o.quality, 2);
  EXPECT_EQ(o.settingsFile, "/tmp/s.json");
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.frames, 1);  // a screenshot renders at least one frame
  auto plain = ParseCommandLine({"--windowed"});
  ASSERT_TRUE(plain.options);
  EXPECT_EQ(plain.options->fullscreen, false);
  // Without --size the width stays empty, not zero, so an absent flag can be told from a given
  // one.
  EXPECT_FALSE(plain.options->width);
}

TEST(CommandLineTest, WrongLinesExplainThemselves) {
  // The rows cover a value that is missing, empty, not a number or out of range, such as a quality
  // of 3, a size without its height, an unknown flag, and --headless with --screenshot, which
  // exclude each other.
  const std::vector<std::vector<std::string>> bad = {
      {"--scene"}, {"--scene", "two"}, {"--frames", "-1"}, {"--data-dir", ""}, {"--bogus"},
      {"--size", "1280"}, {"--size", "10x10"}, {"--size", "1280x"}, {"--quality", "3"}, {"--settings"},
      {"--screenshot"}, {"--headless", "--screenshot", "a.png"},
      {"--backend"}, {"--backend", "http://school.example"}};
  for (const auto& args : bad) {
    auto parsed = ParseCommandLine(args);
    EXPECT_FALSE(parsed.options) << args[0];
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(parsed.message.find("usage: monsoon"), std::string::npos);
  }
  // Help leaves the options empty too, so only the exit code tells it from a refusal.
  auto help = ParseCommandLine({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
}

TEST(CommandLineTest, AFlagIsNeverTakenAsTheValueOfTheFlagBeforeIt) {
  struct Case {
    std::vector<std::string> args;
    const char* refusal;  // nullptr: accepted
  };
  const std::vector<Case> cases = {
      {{"--data-dir", "--headless"}, "--data-dir needs a folder"},
      {{"--headless", "--data-dir", "--frames", "1"}, "--data-dir needs a folder"},
      {{"--content-dir", "--offline"}, "--content-dir needs a folder"},
      {{"--settings", "--headless"}, "--settings needs a file"},
      {{"--screenshot", "--frames", "3"}, "--screenshot needs a file"},
      {{"--scene", "--frames", "3"}, "--scene needs a build index"},
      {{"--frames", "--headless"}, "--frames needs a number of frames"},
      {{"--size", "--fullscreen"}, "--size needs a size"},
      {{"--quality", "--windowed"}, "--quality needs 0, 1 or 2"},
      {{"--data-dir", "--"}, "--data-dir needs a folder"},
      // Only a leading "--" marks a flag: other names are folders and files.
      {{"--headless", "--data-dir", "-village"}, nullptr},
      {{"--headless", "--data-dir", "village--old"}, nullptr},
  };
  for (const Case& c : cases) {
    auto parsed = ParseCommandLine(c.args);
    // Relies on each row having at least two arguments.
    const std::string line = c.args[0] + " " + c.args[1];
    if (!c.refusal) {
      ASSERT_TRUE(parsed.options) << line << ": " << parsed.message;
      // The accepted rows end with the folder name, so the last argument is the expected value.
      EXPECT_EQ(parsed.options->dataDir, c.args.back()) << line;
      continue;
    }
    EXPECT_FALSE(parsed.options) << line;
    EXPECT_EQ(parsed.exitCode, 2) << line;
    // Searching backwards from position 0 can match only at the start, so the refusal must open
    // the message, with the usage text free to follow.
    EXPECT_EQ(parsed.message.rfind(std::string("monsoon: ") + c.refusal, 0), 0u) << line << ": " << parsed.message;
    EXPECT_NE(parsed.message.find("usage: monsoon"), std::string::npos) << line;
  }
}

}  // namespace

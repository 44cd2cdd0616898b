// The settings file: good values are taken, bad ones give a console warning and their default,
// and a file that is not JSON gives the defaults, never a failure.

#include <gtest/gtest.h>

#include <fstream>

#include "app/AppSettings.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SettingsTest, ReadsEveryKey) {
  engine::LogCapture log;
  AppSettings s = ParseSettings(R"({"width": 1920, "height": 1080, "fullscreen": true, "dataDir": "/srv/village",
                                   "privacyPolicyUrl": "https://example.org/privacy",
                                   "backendUrl": "https://school.example:8443", "backendCaFile": "/srv/ca.pem"})",
                                "s.json");
  EXPECT_EQ(s.width, 1920);
  EXPECT_EQ(s.height, 1080);
  EXPECT_TRUE(s.fullscreen);
  EXPECT_EQ(s.dataDir, "/srv/village");
  EXPECT_EQ(s.privacyPolicyUrl, "https://example.org/privacy");
  EXPECT_EQ(s.backendUrl, "https://school.example:8443");
  EXPECT_EQ(s.backendCaFile, "/srv/ca.pem");
  // An empty log shows that none of the seven keys was taken for a bad or unknown one.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SettingsTest, BadValuesWarnAndKeepTheirDefaults) {
  struct Case {
    const char* text;
    const char* warning;
  };
  const Case cases[] = {
      {R"({"width": "wide"})", "Settings: s.json: \"width\" must be a whole number of pixels from 64 to 16384; using 1280"},
      {R"({"height": 10})", "Settings: s.json: \"height\" must be a whole number of pixels from 64 to 16384; using 720"},
      {R"({"width": 99999999999})", "Settings: s.json: \"width\" must be a whole number of pixels from 64 to 16384; using 1280"},
      {R"({"fullscreen": 1})", "Settings: s.json: \"fullscreen\" must be true or false; using false"},
      {R"({"dataDir": 5})", "Settings: s.json: \"dataDir\" must be a folder name; using the default data folder"},
      {R"({"privacyPolicyUrl": "file:///etc/passwd"})",
       "Settings: s.json: \"privacyPolicyUrl\" must be an http or https address; using the game's own"},
      {R"({"backendUrl": "http://school.example"})",
       "Settings: s.json: \"backendUrl\" must be an https address; using the accounts kept on this computer"},
      {R"({"backendCaFile": true})",
       "Settings: s.json: \"backendCaFile\" must be a file name; using the system's certificate authorities"},
      {R"({"colour": "blue"})", "Settings: s.json: unknown setting \"colour\" ignored"},
      {R"({"colour\u202e": 1})", "Settings: s.json: unknown setting \"colour\\u202e\" ignored"},
      {R"({"width": 1600, "height": 900, "width": 300})",
       "Settings: s.json: duplicate key 'width' (at the top level); using the default settings"},
      {R"({"width": 1600, "width": 300,)",
       "Settings: s.json: duplicate key 'width' (at the top level); using the default settings"},
      {R"({"width": 1280,)", "Settings: s.json: not a JSON object; using the default settings"},
      {R"([1, 2])", "Settings: s.json: not a JSON object; using the default settings"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each row, so a warning from an earlier row cannot satisfy a later one.
    engine::LogCapture log;
    AppSettings s = ParseSettings(c.text, "s.json");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.text;
    // The same checks serve each row, since no row holds a value that should survive.
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.dataDir.empty());
  }
}

TEST(SettingsTest, AMissingFileIsQuietAndAnUnreadableOneWarns) {
  mvtest::TempDir dir("mv-settings");
  engine::LogCapture log;
  AppSettings s = LoadSettings(dir.Path() / "settings.json");
  EXPECT_EQ(s.width, 1280);
  // Tested before the file is written, while the log can only hold lines from the missing file.
  EXPECT_TRUE(log.Lines().empty());
  // The stream is a temporary that closes at the end of the statement, so the text is written out
  // before the next line loads it.
  std::ofstream(dir.Path() / "settings.json") << "{\"width\": 1024}";
  EXPECT_EQ(LoadSettings(dir.Path() / "settings.json").width, 1024);
  AppSettings folder = LoadSettings(dir.Path());  // a folder where the file should be
  EXPECT_EQ(folder.width, 1280);
  // The capture spans all three loads, so a warning from the good file would make this 2.
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace

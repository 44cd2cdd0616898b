#pragma once
// The monsoon executable's flags.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  int scene = 0;           // build index to start with
  int frames = 0;          // headless: frames to run (0 runs until stopped)
  std::filesystem::path dataDir;
  std::filesystem::path contentDir;
  bool android = false;    // take the game's Android paths (touch look, network checks)
  bool offline = false;    // the network check answers offline: nothing is sent to the hosted services
  std::filesystem::path screenshot;   // render `frames` frames on the virtual clock, write this PNG
  std::filesystem::path settingsFile; // empty: the default settings file
  std::string backendUrl;             // the game server, over the settings file's
  std::optional<int> width, height;   // window size, over the settings file's
  std::optional<bool> fullscreen;
  std::optional<int> quality;         // graphics quality level to start with
};

struct ParsedCommandLine {
  std::optional<AppOptions> options;  // absent when the line was wrong or asked for help
  std::string message;                // usage or error text
  int exitCode = 0;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

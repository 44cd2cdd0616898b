#pragma once
// The player's settings file, settings.json in the user's config folder:
//   { "width": 1280, "height": 720, "fullscreen": false, "dataDir": "/home/me/village",
//     "privacyPolicyUrl": "https://example.org/privacy",
//     "backendUrl": "https://school.example:8443", "backendCaFile": "/home/me/school-ca.pem" }
// Every key is optional. A file that is missing gives the defaults; a file that cannot be read
// or parsed gives one console warning and the defaults; a bad value gives a warning and that
// value's default. Flags on the command line win over the file.

#include <filesystem>
#include <string>
#include <string_view>

struct AppSettings {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::filesystem::path dataDir;  // empty: the default data folder
  std::string privacyPolicyUrl;   // empty: the game's own address
  std::string backendUrl;         // the game server (https only); empty: the embedded backend
  std::filesystem::path backendCaFile;  // the authority of a self-hosted server's certificate
};

AppSettings ParseSettings(std::string_view text, std::string_view fileName);
AppSettings LoadSettings(const std::filesystem::path& file);
std::filesystem::path DefaultSettingsFile();

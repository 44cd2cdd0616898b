// monsoon: the game's executable.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/WindowedGame.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "engine/runtime/Runtime.h"
#include "game/GameComponents.h"
#include "services/ServicesRuntime.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

int RunHeadless(const AppOptions& options) {
  engine::RuntimeOptions ro;
  ro.contentDir = options.contentDir.empty() ? std::filesystem::path(MV_CONTENT_DIR) : options.contentDir;
  ro.dataDir = options.dataDir.empty() ? engine::DefaultDataDir() : options.dataDir;
  engine::Runtime runtime(ro);
  // Accounts and the leaderboard: the embedded backend in the data folder.
  services::ServicesSettings settings;
  settings.dataDir = ro.dataDir;
  settings.forceOffline = options.offline;
  services::ServicesRuntime hosted(settings);
  services::ServicesRuntime::SetCurrent(&hosted);
  hosted.InstallFrameHook(runtime.GetWorld());
  RegisterGameComponents(runtime.Registry());
  RegisterGameAssets(runtime.Assets());
  if (!runtime.Scenes().LoadNow(options.scene)) return 1;
  std::signal(SIGINT, [](int) { g_stop = 1; });
  std::signal(SIGTERM, [](int) { g_stop = 1; });
  for (int frame = 0; !g_stop && (options.frames == 0 || frame < options.frames); ++frame) runtime.Frame();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  const AppOptions& options = *parsed.options;
  if (options.android) engine::Application::SetPlatformOverride(engine::RuntimePlatform::Android);
  if (options.quality) engine::QualitySettings::SetQualityLevel(*options.quality);
  if (options.headless) return RunHeadless(options);
  Settings settings = LoadSettings(options.settingsFile.empty() ? DefaultSettingsFile() : options.settingsFile);
  return RunWindowed(options, settings);
}

// monsoon: the game's executable.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/WindowedGame.h"
#include "engine/platform/Application.h"
#include "engine/platform/Paths.h"
#include "game/menu/PrivacyPolicyPage.h"

namespace {

// A signal handler may do little more than set a flag of this type. The loop reads it between
// frames, so a frame in progress is finished and the session is destroyed in the ordinary way.
volatile std::sig_atomic_t g_stop = 0;

int RunHeadless(const AppOptions& options, const std::filesystem::path& dataDir, const AppSettings& settings) {
  GameSession session(options, dataDir, false, settings);
  if (!session.Start(options.scene)) return 1;
  std::signal(SIGINT, [](int) { g_stop = 1; });
  std::signal(SIGTERM, [](int) { g_stop = 1; });
  // With --frames 3 this runs frames 0, 1 and 2; with 0 only a signal ends it.
  for (int frame = 0; !g_stop && (options.frames == 0 || frame < options.frames); ++frame) session.Runtime().Frame();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // A request for help also arrives without options, but with exit code 0, which sends the usage
  // to standard output.
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  const AppOptions& options = *parsed.options;
  // The platform and quality are set before either run function builds its session, so they are in
  // force when the first scene loads.
  if (options.android) engine::Application::SetPlatformOverride(engine::RuntimePlatform::Android);
  if (options.quality) engine::QualitySettings::SetQualityLevel(*options.quality);
  AppSettings settings = LoadSettings(options.settingsFile.empty() ? DefaultSettingsFile() : options.settingsFile);
  PrivacyPolicyPage::SetUrl(settings.privacyPolicyUrl);
  // The flag, else the settings file, else the default: the same for window and headless runs.
  const std::filesystem::path dataDir = !options.dataDir.empty()    ? options.dataDir
                                        : !settings.dataDir.empty() ? settings.dataDir
                                                                    : engine::DefaultDataDir();
  if (options.headless) return RunHeadless(options, dataDir, settings);
  return RunWindowed(options, settings, dataDir);
}

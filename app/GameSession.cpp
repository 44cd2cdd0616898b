#include "app/GameSession.h"

#include "game/GameComponents.h"

namespace {
engine::RuntimeOptions RuntimeOptionsFor(const AppOptions& options, const std::filesystem::path& dataDir,
                                         bool realTime) {
  engine::RuntimeOptions ro;
  ro.contentDir = options.contentDir.empty() ? std::filesystem::path(MV_CONTENT_DIR) : options.contentDir;
  ro.dataDir = dataDir;
  ro.realTime = realTime;
  return ro;
}

services::ServicesSettings ServicesSettingsFor(const AppOptions& options, const AppSettings& settings,
                                               const std::filesystem::path& dataDir) {
  services::ServicesSettings s;
  // Accounts and the leaderboard: the game server when one is named, else the embedded backend
  // beside the progress.
  s.dataDir = dataDir;
  s.forceOffline = options.offline;
  s.backendUrl = options.backendUrl.empty() ? settings.backendUrl : options.backendUrl;
  s.backendCaFile = settings.backendCaFile;
  return s;
}
}  // namespace

GameSession::GameSession(const AppOptions& options, const std::filesystem::path& dataDir, bool realTime,
                         const AppSettings& settings)
    : runtime_(RuntimeOptionsFor(options, dataDir, realTime)), services_(ServicesSettingsFor(options, settings, dataDir)) {
  services::ServicesRuntime::SetCurrent(&services_);
  services_.InstallFrameHook(runtime_.GetWorld());
  RegisterGameComponents(runtime_.Registry());
  RegisterGameAssets(runtime_.Assets());
}

GameSession::~GameSession() {
  // Scene objects go first, while the services they may still call exist.
  runtime_.GetWorld().DestroyAll();
}

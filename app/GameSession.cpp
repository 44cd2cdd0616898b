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

services::ServicesSettings ServicesSettingsFor(const AppOptions& options, const std::filesystem::path& dataDir) {
  services::ServicesSettings s;
  s.dataDir = dataDir;  // accounts and the leaderboard: the embedded backend beside the progress
  s.forceOffline = options.offline;
  return s;
}
}  // namespace

GameSession::GameSession(const AppOptions& options, const std::filesystem::path& dataDir, bool realTime)
    : runtime_(RuntimeOptionsFor(options, dataDir, realTime)), services_(ServicesSettingsFor(options, dataDir)) {
  services::ServicesRuntime::SetCurrent(&services_);
  services_.InstallFrameHook(runtime_.GetWorld());
  RegisterGameComponents(runtime_.Registry());
  RegisterGameAssets(runtime_.Assets());
}

GameSession::~GameSession() {
  // Scene objects go first, while the services they may still call exist.
  runtime_.GetWorld().DestroyAll();
}

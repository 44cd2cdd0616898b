#pragma once
// What every run of the game needs, window or not: the engine runtime, the hosted services on the
// data folder, and the game's registrations.

#include <filesystem>

#include "app/AppSettings.h"
#include "app/CommandLine.h"
#include "engine/runtime/Runtime.h"
#include "services/ServicesRuntime.h"

class GameSession {
 public:
  GameSession(const AppOptions& options, const std::filesystem::path& dataDir, bool realTime,
              const AppSettings& settings = {});
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::Runtime& Runtime() { return runtime_; }
  // Loads the first scene; false, with the loader's message logged, when it is bad.
  bool Start(int buildIndex) { return runtime_.Scenes().LoadNow(buildIndex); }

 private:
  engine::Runtime runtime_;
  services::ServicesRuntime services_;
};

#pragma once
// The game as it starts on a new device, for the bot to play from its first scene: the fixture's
// fresh data folder with the embedded backend running there, or a game server (drained each
// frame, as the game runs), and what lives as long as the process (the prompts' pending actions,
// the lessons learned) cleared, since one process may play more than once.

#include <memory>
#include <string>

#include "game/gameplay/UIManager.h"
#include "game/levels/WaterCollectorLearningTrigger.h"
#include "services/ServicesRuntime.h"
#include "tests/bot/BotGame.h"
#include "tests/services/support/ServicesTestRuntime.h"

namespace bot {

class NewGame : public BotGame {
 public:
  NewGame() : NewGame(services::ServicesSettings{}) {}
  // The same with the backend a game server: the settings' backend URL and CA file.
  explicit NewGame(const services::ServicesSettings& server) {
    UIManager::_CurrentAction = {};
    UIManager::_CurrentItemAction = {};
    UIManager::_CurrentSkipAction = {};
    using Lessons = WaterCollectorLearningTrigger;
    for (bool* learned : {&Lessons::_learnedAboutCatcher, &Lessons::_learnedAboutRawWaterDrums,
                          &Lessons::_learnedAboutPipes, &Lessons::_learnedAboutFilter,
                          &Lessons::_learnedAboutFilteredWaterContainer, &Lessons::_learnedAboutPlatform})
      *learned = false;
    services::ServicesSettings settings = testing_support::TestSettings(DataDir());
    settings.backendUrl = server.backendUrl;
    settings.backendCaFile = server.backendCaFile;
    services_ = std::make_unique<services::ServicesRuntime>(std::move(settings));
    services::ServicesRuntime::SetCurrent(services_.get());
    hook_ = services_->InstallFrameHook(World());
  }
  ~NewGame() override {
    World().RemovePhaseHook(hook_);
    services_.reset();
  }

  services::ServicesRuntime& Services() { return *services_; }

  // The leaderboard's score of the user as the backend holds it, "(none)" when there is none.
  std::string Score(const std::string& user) {
    const auto read = Services().DefaultDatabase().GetReference("leaderboard/" + user + "/score").GetValueAsync();
    const auto& snapshot = testing_support::Await(read).Result();
    return snapshot.Exists() ? snapshot.Value().ToString() : "(none)";
  }

 private:
  std::unique_ptr<services::ServicesRuntime> services_;
  int hook_ = 0;
};

}  // namespace bot

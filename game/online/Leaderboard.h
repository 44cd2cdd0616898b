#pragma once
// The leaderboard panel of the gameplay scene: the shared EXP leaderboard as a fixed number of
// rows, highest score first, the player's own row in green; score uploads; and the fetch of the
// signed-in account's score into the stored EXP.
//
// Completions that fill the rows are bound to this component and skipped once it is gone (a
// reload of the gameplay scene); the upload itself and the EXP fetch do not depend on it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Describe.h"
#include "game/online/LeaderboardEntry.h"
#include "services/client/AuthClient.h"
#include "services/client/Database.h"

class Leaderboard : public engine::Component {
  MV_COMPONENT(Leaderboard)
 public:
  std::vector<engine::Ref<LeaderboardEntry>> _Entries;
  services::DatabaseReference _databaseRef;
  std::shared_ptr<services::AuthClient> _auth;
  // Name and score in display order; absent until the readiness completion.
  std::optional<std::vector<std::pair<std::string, int32_t>>> _leaderboardData;

  static inline engine::Ref<Leaderboard> Instance;

  void UploadScore(std::string newUsername, int score);
  void FetchAndDisplayLeaderboard();
  void UpdateUI();
  void FetchCurrentUserScore();
  bool IsConnectedToWifi();
  bool IsConnectedToMobileData();

  static void Describe(engine::TypeBuilder<Leaderboard>& t);

 protected:
  void OnCreate() override { Instance = this; }
  void Start() override;

 private:
  // The database root: ours once ready, else the default database's (invalid without services).
  services::DatabaseReference Root() const;
};

/*
 * Reads the score board from the hosted database, sorts it and writes it into the entry rows; it
 * also uploads scores and copies the user's own score into the preferences. Start waits for the
 * readiness check, keeps the service handles and makes the first fetch. Each fetch that succeeds
 * replaces _leaderboardData, which UpdateUI then draws. A successful upload fetches again, so the
 * board shows what the database holds.
 */
#include "game/Leaderboard.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/NetworkCheck.h"
#include "game/PlayerPrefsKeys.h"
#include "services/ServicesRuntime.h"

using engine::Console;
using services::Task;

namespace {

// The text form of a stored score as a 32-bit signed decimal integer.
std::optional<int32_t> ParseScore(const std::string& text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12" passes, "12.5" stops at the point, and "3000000000" is
  // out of range for 32 bits; the last two give nullopt.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

void Leaderboard::Start() {
  Console::Log("Starting leaderboard");
  auto* runtime = services::ServicesRuntime::Current();
  if (!runtime) {
    Console::Error("Hosted services are not available: the game runs without a services runtime");
    return;
  }
  // The result of the check is not looked at: setup goes on whenever a runtime still exists.
  runtime->Readiness().CheckAndFixAsync().ContinueWithOnMainThread(this, [this](const Task<services::ReadinessStatus>&) {
    // Asked for again, since the runtime may have gone while the check was running.
    auto* rt = services::ServicesRuntime::Current();
    if (!rt) return;
    _auth = rt->Auth();
    _databaseRef = rt->DefaultDatabase().RootReference();
    _leaderboardData.emplace();
    FetchAndDisplayLeaderboard();
  });
}

// Falls back to the runtime when Start has not stored a reference yet. Without a runtime the
// result is an invalid reference, which callers test with IsValid.
services::DatabaseReference Leaderboard::Root() const {
  if (_databaseRef.IsValid()) return _databaseRef;
  auto* runtime = services::ServicesRuntime::Current();
  return runtime ? runtime->DefaultDatabase().RootReference() : services::DatabaseReference();
}

void Leaderboard::FetchAndDisplayLeaderboard() {
  // Either kind of connection is enough. With neither, the rows keep what they show.
  if (!IsConnectedToWifi() && !IsConnectedToMobileData()) return;
  services::DatabaseReference root = Root();
  if (!root.IsValid()) {
    Console::Warning("The leaderboard cannot be read: hosted services are not available");
    return;
  }
  root.Child("leaderboard").GetValueAsync().ContinueWithOnMainThread(this, [this](const Task<services::DataSnapshot>& t) {
    // A failed read leaves the earlier board and its rows in place.
    if (!t.IsCompletedSuccessfully()) return;
    std::vector<std::pair<std::string, int32_t>> pairs;
    for (const auto& entry : t.Result().Children()) {
      auto score = ParseScore(entry.Child("score").Value().ToString());
      if (!score) {
        // Another device may have written anything; the rest of the board still shows.
        Console::Warning("Leaderboard entry without a whole-number score skipped: " + entry.Key());
        continue;
      }
      pairs.emplace_back(entry.Key(), *score);
    }
    // Highest score first; the stable sort keeps entries with equal scores in the order the
    // database gave them.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Replaces the old board with an empty one, so a repeated fetch does not list anyone twice.
    auto& data = _leaderboardData.emplace();
    for (auto& [name, score] : pairs) {
      Console::Log("username : " + name + " score: " + std::to_string(score));
      // The name is moved out here, so the log line above has to come first.
      data.emplace_back(std::move(name), score);
    }
    Console::Log("Size: " + std::to_string(data.size()));
    UpdateUI();
  });
}

void Leaderboard::UpdateUI() {
  // Board entries are keyed by user name, so the stored name is enough to find the player's own
  // row and colour it green.
  const std::string own = engine::Prefs::GetString(PlayerPrefsKeys::UserName);
  size_t row = 0;
  if (_leaderboardData) {
    for (const auto& [name, score] : *_leaderboardData) {
      // The board may be longer than the panel: with 12 scores and 10 rows, the two lowest are not
      // shown.
      if (row >= _Entries.size()) break;
      LeaderboardEntry* entry = _Entries[row].GetOrNull();
      // A row without both labels ends the fill; the rows before it are already written.
      if (!entry || !entry->UserName || !entry->Score) {
        Console::Log("UI is null: " + std::to_string(row));
        return;
      }
      if (name == own) {
        entry->UserName->SetColor(engine::Color{0, 1, 0, 1});
        entry->Score->SetColor(engine::Color{0, 1, 0, 1});
      }
      entry->UserName->SetText(name);
      entry->Score->SetText(std::to_string(score));
      ++row;
    }
  }
  if (row == 0) Console::Log("No leaderboard data");
}

// Stores the score at leaderboard/name/score, replacing the value already there, so one name holds
// one score.
void Leaderboard::UploadScore(std::string newUsername, int score) {
  if (!IsConnectedToWifi() && !IsConnectedToMobileData()) {
    Console::Warning("No internet");
    return;
  }
  services::DatabaseReference root = Root();
  if (!root.IsValid()) {
    Console::Warning("The score was not uploaded: hosted services are not available");
    return;
  }
  root.Child("leaderboard").Child(newUsername).Child("score").SetValueAsync(int32_t{score}).ContinueWithOnMainThread(
      this, [this](const Task<void>& t) {
        if (!t.IsCompletedSuccessfully()) {
          Console::Error("Failed to upload score: " + t.ExceptionText());
          return;
        }
        Console::Log("Leaderboard updated successfully.");
        // Fetched only after the write succeeded, so the new score is part of what comes back.
        FetchAndDisplayLeaderboard();
      });
}

void Leaderboard::FetchCurrentUserScore() {
  std::shared_ptr<services::AuthClient> client = _auth;
  // Lets this work before the readiness check in Start has stored a client.
  if (!client)
    if (auto* runtime = services::ServicesRuntime::Current()) client = runtime->Auth();
  // No client and no signed-in user both end up as an empty user, so one test covers them.
  auto user = client ? client->CurrentUser() : std::nullopt;
  if (!user) {
    Console::Error("No user is logged in.");
    return;
  }
  // A copy, because the continuation below may run after this component is gone.
  const std::string name = user->displayName;
  if (name.empty()) {
    // An account whose display name was never set has no entry of its own.
    Console::Warning("No score found for the current user.");
    return;
  }
  // Only the stored EXP is touched: the answer counts even if the panel is gone by then.
  Root().Child("leaderboard").Child(name).Child("score").GetValueAsync().ContinueWithOnMainThread(
      [name](const Task<services::DataSnapshot>& t) {
        if (!t.IsCompletedSuccessfully()) {
          Console::Error("Failed to fetch user score: " + t.ExceptionText());
          return;
        }
        // A read can succeed and find nothing stored, which is a warning here and not an error.
        if (!t.Result().Exists()) {
          Console::Warning("No score found for the current user.");
          return;
        }
        auto score = ParseScore(t.Result().Value().ToString());
        if (!score) {
          Console::Error("Failed to fetch user score: the stored score is not a whole number");
          return;
        }
        // Reached only with a valid score, so a failed read, a missing entry or a malformed value
        // leaves the stored EXP alone.
        engine::Prefs::SetInt(PlayerPrefsKeys::EXP, *score);
        Console::Log("User: " + name + ", Score: " + std::to_string(*score));
      });
}

bool Leaderboard::IsConnectedToWifi() { return NetworkCheck::IsConnectedToWifi(); }
bool Leaderboard::IsConnectedToMobileData() { return NetworkCheck::IsConnectedToMobileData(); }

void Leaderboard::Describe(engine::TypeBuilder<Leaderboard>& t) {
  MV_FIELDS(t, _Entries);
  MV_OPERATIONS(t, FetchAndDisplayLeaderboard, FetchCurrentUserScore);
}

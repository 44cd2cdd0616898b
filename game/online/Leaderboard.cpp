#include "game/online/Leaderboard.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/online/NetworkCheck.h"
#include "game/state/PlayerPrefsKeys.h"
#include "services/ServicesRuntime.h"

using engine::Console;
using services::Task;

namespace {

// The text form of a stored score as a 32-bit signed decimal integer.
std::optional<int32_t> ParseScore(std::string_view text) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<int32_t> ScoreOf(const services::DataNode& value) {
  // A stored integer's text form is its decimal: no need to write it out and parse it back.
  if (auto number = value.AsInteger()) {
    if (!std::in_range<int32_t>(*number)) return std::nullopt;
    return static_cast<int32_t>(*number);
  }
  return ParseScore(value.ToString());
}

void AppendNumber(std::string& out, int32_t number) {
  char digits[12];
  auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
  out.append(digits, end);
}

// What a fetch shows: the rows in display order and the console lines, in the order written.
struct PreparedBoard {
  std::vector<std::pair<std::string, int32_t>> rows;
  std::vector<engine::LogLine> lines;
};

std::shared_ptr<PreparedBoard> PrepareBoard(const services::DataSnapshot& board) {
  // Names stay in the snapshot until the rows are made.
  struct Ranked {
    int32_t score;
    std::string_view name;
  };
  auto out = std::make_shared<PreparedBoard>();
  std::vector<Ranked> ranked;
  ranked.reserve(board.ChildrenCount());
  board.Node().ForEachChild([&ranked, &out](services::DataNode entry) {
    auto score = ScoreOf(entry.Child("score"));
    if (!score) {
      // Another device may have written anything; the rest of the board still shows.
      out->lines.push_back({engine::LogLevel::Warning,
                            "Leaderboard entry without a whole-number score skipped: " + engine::LogSafe(entry.Key())});
      return;
    }
    ranked.push_back({*score, entry.Key()});
  });
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.score > b.score; });
  out->rows.reserve(ranked.size());
  out->lines.reserve(out->lines.size() + ranked.size() + 1);
  for (const Ranked& r : ranked) {
    std::string line("username : ");
    engine::AppendLogSafe(line, r.name);
    line += " score: ";
    AppendNumber(line, r.score);
    out->lines.push_back({engine::LogLevel::Log, std::move(line)});
    out->rows.emplace_back(std::string(r.name), r.score);
  }
  out->lines.push_back({engine::LogLevel::Log, "Size: " + std::to_string(out->rows.size())});
  return out;
}

}  // namespace

void Leaderboard::Start() {
  Console::Log("Starting leaderboard");
  auto* runtime = services::ServicesRuntime::Current();
  if (!runtime) {
    Console::Error("Hosted services are not available: the game runs without a services runtime");
    return;
  }
  runtime->Readiness().CheckAndFixAsync().ContinueWithOnMainThread(this, [this](const Task<services::ReadinessStatus>&) {
    auto* rt = services::ServicesRuntime::Current();
    if (!rt) return;
    _auth = rt->Auth();
    _databaseRef = rt->DefaultDatabase().RootReference();
    _leaderboardData.emplace();
    FetchAndDisplayLeaderboard();
  });
}

services::DatabaseReference Leaderboard::Root() const {
  if (_databaseRef.IsValid()) return _databaseRef;
  auto* runtime = services::ServicesRuntime::Current();
  return runtime ? runtime->DefaultDatabase().RootReference() : services::DatabaseReference();
}

void Leaderboard::FetchAndDisplayLeaderboard() {
  if (!IsConnectedToWifi() && !IsConnectedToMobileData()) return;
  services::DatabaseReference root = Root();
  auto* runtime = services::ServicesRuntime::Current();
  if (!root.IsValid() || !runtime) {
    Console::Warning("The leaderboard cannot be read: hosted services are not available");
    return;
  }
  // Ranking and formatting a large board take longer than a frame: a worker does them, and the
  // frame that completes the fetch only swaps the rows in and hands the lines over to the
  // console, which writes and frees them on a thread of its own rather than copying them.
  services::TaskSource<std::shared_ptr<PreparedBoard>> prepared(runtime->Executors());
  prepared.GetTask().ContinueWithOnMainThread(this, [this](const Task<std::shared_ptr<PreparedBoard>>& t) {
    if (!t.IsCompletedSuccessfully()) return;  // a failed read leaves the rows shown
    PreparedBoard& board = *t.Result();
    board.lines = Console::HandOverLines(std::move(board.lines));
    if (!_leaderboardData) _leaderboardData.emplace();
    std::swap(*_leaderboardData, board.rows);
    UpdateUI();
    // Freeing the rows replaced (and any lines the console gave back) is a string at a time: a
    // worker does that too.
    if (auto* rt = services::ServicesRuntime::Current())
      rt->Executors()->Workers().Post([spent = std::make_shared<PreparedBoard>(std::move(board))] {});
  });
  root.Child("leaderboard").GetValueAsync().ContinueWith([prepared](const Task<services::DataSnapshot>& t) {
    if (!t.IsCompletedSuccessfully()) {
      prepared.SetCanceled();
      return;
    }
    prepared.SetResult(PrepareBoard(t.Result()));
  });
}

void Leaderboard::UpdateUI() {
  const std::string own = engine::Prefs::GetString(PlayerPrefsKeys::UserName);
  size_t row = 0;
  if (_leaderboardData) {
    for (const auto& [name, score] : *_leaderboardData) {
      if (row >= _Entries.size()) break;
      LeaderboardEntry* entry = _Entries[row].GetOrNull();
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
        FetchAndDisplayLeaderboard();
      });
}

void Leaderboard::FetchCurrentUserScore() {
  std::shared_ptr<services::AuthClient> client = _auth;
  if (!client)
    if (auto* runtime = services::ServicesRuntime::Current()) client = runtime->Auth();
  auto user = client ? client->CurrentUser() : std::nullopt;
  if (!user) {
    Console::Error("No user is logged in.");
    return;
  }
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
        if (!t.Result().Exists()) {
          Console::Warning("No score found for the current user.");
          return;
        }
        auto score = ScoreOf(t.Result().Node());
        if (!score) {
          Console::Error("Failed to fetch user score: the stored score is not a whole number");
          return;
        }
        engine::Prefs::SetInt(PlayerPrefsKeys::EXP, *score);
        Console::Log("User: " + engine::LogSafe(name) + ", Score: " + std::to_string(*score));
      });
}

bool Leaderboard::IsConnectedToWifi() { return NetworkCheck::IsConnectedToWifi(); }
bool Leaderboard::IsConnectedToMobileData() { return NetworkCheck::IsConnectedToMobileData(); }

void Leaderboard::Describe(engine::TypeBuilder<Leaderboard>& t) {
  MV_FIELDS(t, _Entries);
  MV_OPERATIONS(t, FetchAndDisplayLeaderboard, FetchCurrentUserScore);
}

#include "server/api/LeaderboardSnapshot.h"

#include "server/store/TreeStore.h"

namespace server {

std::shared_ptr<const std::string> LeaderboardSnapshot::Get(PgPool& pool, const std::string& requester) {
  auto Usable = [&](Clock::time_point now) {
    if (!text_ || now - takenAt_ > maxAge_) return false;
    auto it = requester.empty() ? lastWrites_.end() : lastWrites_.find(requester);
    return it == lastWrites_.end() || it->second < takenAt_;
  };
  Clock::time_point asked = Clock::now();
  {
    std::lock_guard lock(mutex_);
    if (Usable(asked)) return text_;
  }
  std::lock_guard refreshing(refresh_);
  {
    // Another fetch may have refreshed it while this one waited.
    std::lock_guard lock(mutex_);
    if (text_ && takenAt_ >= asked && Usable(Clock::now())) return text_;
  }
  Clock::time_point takenAt = Clock::now();
  std::optional<std::string> text;
  {
    auto conn = pool.Acquire();
    text = TreeStore(*conn).Read("leaderboard");
  }
  auto snapshot = std::make_shared<const std::string>(text ? std::move(*text) : std::string("null"));
  std::lock_guard lock(mutex_);
  text_ = snapshot;
  takenAt_ = takenAt;
  std::erase_if(lastWrites_, [&](const auto& entry) { return entry.second < takenAt; });
  return snapshot;
}

void LeaderboardSnapshot::NoteWrite(const std::string& requester) {
  if (requester.empty()) return;
  std::lock_guard lock(mutex_);
  lastWrites_[requester] = Clock::now();
}

}  // namespace server

#pragma once
// The whole leaderboard as one JSON text shared by every fetch of this server: the game reads
// all of it after each upload, so thousands of fetches a second would otherwise each read and
// write out every entry. A snapshot serves fetches for a short while; a requester who wrote a
// score through this server since the snapshot was taken gets a fresh one, so players see their
// own upload at once. Writes through other servers show within the snapshot's age.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/db/PgPool.h"

namespace server {

class LeaderboardSnapshot {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LeaderboardSnapshot(std::chrono::milliseconds maxAge) : maxAge_(maxAge) {}

  // The leaderboard node's JSON text ("null" when there is none) for the requester ("" when
  // anonymous).
  std::shared_ptr<const std::string> Get(PgPool& pool, const std::string& requester);
  // A score of the requester was written now.
  void NoteWrite(const std::string& requester);

 private:
  const std::chrono::milliseconds maxAge_;
  std::mutex mutex_;
  std::shared_ptr<const std::string> text_;
  Clock::time_point takenAt_{};
  std::unordered_map<std::string, Clock::time_point> lastWrites_;
  std::mutex refresh_;  // one refresh at a time; the others wait for its result
};

}  // namespace server

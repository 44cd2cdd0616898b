#pragma once
// The whole leaderboard as one answer shared by every fetch of this server, plain and
// gzip-compressed: the game reads all of it after each upload, so thousands of fetches a second
// would otherwise each read and write out every entry.
//
// A thread of its own reads the entries from the database while fetches come, early enough
// that no fetch waits for a read (a read under heavy writing takes far longer than alone); an
// answer is never older than `maxAge`, counted from when its read began. The scores committed
// through this server are laid over the last read as they commit, so a player sees its own
// upload at once; writes through other servers show within `maxAge`. An answer is rebuilt only
// when something changed, one build at a time, serving every fetch that waited for it. When the
// leaderboard holds anything but scores, nothing is laid over it and a requester who has just
// written waits for a read that began after its write.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/db/PgPool.h"
#include "server/store/TreeStore.h"

namespace server {

class LeaderboardSnapshot {
 public:
  using Clock = std::chrono::steady_clock;

  // The body of a read of the leaderboard node.
  struct Answer {
    std::string plain;
    std::string gzipped;
    uint64_t version = 0;              // the writes noted up to this one are in it
    std::chrono::steady_clock::time_point takenAt;  // when the read it is built on began
  };

  LeaderboardSnapshot(PgPool& pool, std::chrono::milliseconds maxAge);
  ~LeaderboardSnapshot();
  LeaderboardSnapshot(const LeaderboardSnapshot&) = delete;
  LeaderboardSnapshot& operator=(const LeaderboardSnapshot&) = delete;

  // The answer for the requester ("" when anonymous). Throws DatabaseUnavailable when the read
  // it needs fails.
  std::shared_ptr<const Answer> Get(const std::string& requester);
  // The requester's score under `name` was committed now.
  void NoteWrite(const std::string& requester, const std::string& name, int32_t score);
  // Ends the reading thread; Get fails afterwards.
  void Stop();

 private:
  // Byte order of the entries' paths, "<name>/score", as the database keeps them: a name that
  // is a prefix of another goes before it only when '/' does.
  struct PathOrder {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  struct OwnWrite {
    Clock::time_point at;
    std::string name;
    int32_t score;
  };

  // The rest runs under mutex_.
  bool Fresh(const std::string& requester, Clock::time_point now) const;
  bool ReadCurrent(Clock::time_point now) const { return hasRead_ && now - takenAt_ <= maxAge_; }
  bool ReadWanted(Clock::time_point now) const;
  void ReadLoop();
  void TakeRead(std::optional<std::vector<ScoreRow>> scores, std::optional<std::string> node, Clock::time_point takenAt,
                uint64_t versionAtRead);
  std::string BuildPlain() const;

  PgPool& pool_;
  const std::chrono::milliseconds maxAge_;
  std::mutex mutex_;
  std::condition_variable changed_;  // a read or a build ended, or a read is wanted
  std::shared_ptr<const Answer> answer_;
  bool building_ = false;
  bool hasRead_ = false;
  bool reading_ = false;
  bool stopping_ = false;
  int waitingForRead_ = 0;
  uint64_t readsBegun_ = 0, readsEnded_ = 0;
  std::exception_ptr lastReadFailure_;                // of the last read to end, if it failed
  Clock::time_point takenAt_{};                       // when the last read began
  Clock::time_point lastFetch_{};
  bool overlaid_ = true;                              // the leaderboard holds only scores
  std::map<std::string, int32_t, PathOrder> scores_;  // the last read, with the own writes since
  std::string irregular_;                             // the node's text, when not overlaid_
  std::vector<OwnWrite> ownWrites_;                   // since the last read began
  uint64_t version_ = 0;                              // counts the writes noted
  uint64_t coveredVersion_ = 0;                       // what a new build would hold
  std::unordered_map<std::string, uint64_t> lastWrites_;  // requester → its last write's version
  std::thread reader_;
};

}  // namespace server

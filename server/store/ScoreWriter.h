#pragma once
// Score uploads committed together: the uploads that arrive while a batch commits go into the
// next one, so a thousand players cost a few transactions (and flushes to disk) rather than one
// each. An upload is answered only once its batch has committed, so an acknowledged score is on
// disk. Writers never hold a request thread: the answer comes through a callback.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "server/db/PgPool.h"
#include "server/store/TreeStore.h"

namespace server {

class ScoreWriter {
 public:
  struct Score {
    std::string name;
    int32_t score = 0;
    Holders holders;
  };
  // Called once, on a writer thread: no failure and whether the access rules let it be written,
  // or the failure (DatabaseUnavailable, DatabaseRefused) and false.
  using Done = std::function<void(std::exception_ptr failure, bool written)>;

  ScoreWriter(PgPool& pool, size_t writers, size_t maxBatch);
  ~ScoreWriter();
  ScoreWriter(const ScoreWriter&) = delete;
  ScoreWriter& operator=(const ScoreWriter&) = delete;

  void Submit(Score score, Done done);
  // Commits what is queued, then ends the writers; a later Submit fails at once.
  void Stop();

 private:
  struct Pending {
    Score score;
    Done done;
  };
  void Run();
  void Commit(std::vector<Pending>& batch);
  // One transaction for all of them; whether each was written, in their order.
  static std::vector<bool> WriteScores(PgConnection& conn, std::span<const Pending> batch);

  PgPool& pool_;
  const size_t maxBatch_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<Pending> pending_;
  bool stopping_ = false;
  std::vector<std::thread> writers_;
};

}  // namespace server

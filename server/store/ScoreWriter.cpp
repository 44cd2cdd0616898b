/*
 * Queues score uploads and has a few writer threads commit them in batches. Submit puts an upload
 * in the queue under the mutex; a writer in Run moves up to maxBatch_ of them out, and Commit
 * writes them over a pooled connection and calls each callback. The mutex guards only the queue
 * and the stopping flag, so uploads keep arriving while a batch is being committed. Stop lets the
 * writers drain the queue before it joins them.
 */
#include "server/store/ScoreWriter.h"

#include <nlohmann/json.hpp>

namespace server {
namespace {

nlohmann::json Nullable(const PgParam& p) { return p ? nlohmann::json(*p) : nlohmann::json(nullptr); }

}  // namespace

std::vector<bool> ScoreWriter::WriteScores(PgConnection& conn, std::span<const Pending> batch) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& p : batch) {
    const Score& s = p.score;
    rows.push_back({{"n", s.name}, {"s", s.score}, {"a", Nullable(s.holders.installation)}, {"b", Nullable(s.holders.account)}});
  }
  // The ordinality column keeps the results in the order of the JSON array, which is how each one
  // is matched to its upload.
  PgResult result = conn.Exec("SELECT ok FROM unnest(mv_set_scores($1::json)) WITH ORDINALITY AS r(ok, k) ORDER BY k",
                              {rows.dump()});
  std::vector<bool> written(batch.size(), false);
  for (int row = 0; row < result.Rows() && static_cast<size_t>(row) < written.size(); ++row)
    written[static_cast<size_t>(row)] = result.Bool(row, 0);
  return written;
}

ScoreWriter::ScoreWriter(PgPool& pool, size_t writers, size_t maxBatch) : pool_(pool), maxBatch_(maxBatch) {
  for (size_t i = 0; i < writers; ++i) writers_.emplace_back([this] { Run(); });
}

ScoreWriter::~ScoreWriter() { Stop(); }

void ScoreWriter::Submit(Score score, Done done) {
  {
    std::lock_guard lock(mutex_);
    if (!stopping_) {
      pending_.push_back({std::move(score), std::move(done)});
      queued_.notify_one();
      return;
    }
  }
  // Runs on the submitting thread, after the lock is released, so the callback may take its time
  // or call Submit again.
  done(std::make_exception_ptr(DatabaseUnavailable("the server is stopping")), false);
}

void ScoreWriter::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  // The joinable check lets the destructor call Stop again after an explicit Stop.
  for (auto& t : writers_)
    if (t.joinable()) t.join();
}

void ScoreWriter::Run() {
  std::vector<Pending> batch;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      if (pending_.empty()) return;  // stopping, and nothing left to commit
      // With maxBatch_ at 100 and 250 uploads queued, a lone writer commits 100, 100 and then 50.
      size_t n = std::min(pending_.size(), maxBatch_);
      for (size_t i = 0; i < n; ++i) {
        batch.push_back(std::move(pending_.front()));
        pending_.pop_front();
      }
    }
    Commit(batch);
    batch.clear();
  }
}

void ScoreWriter::Commit(std::vector<Pending>& batch) {
  std::vector<bool> written;
  std::exception_ptr failure;
  bool oneByOne = false;
  try {
    auto conn = pool_.Acquire();
    written = WriteScores(*conn, batch);
  } catch (const DatabaseRefused&) {
    // One upload the database cannot take must not fail the others: each on its own then.
    if (batch.size() == 1) failure = std::current_exception();
    else oneByOne = true;
  } catch (...) {
    failure = std::current_exception();
  }
  if (!oneByOne) {
    // After a failure `written` is empty, so `!failure` must be tested before it is indexed.
    for (size_t i = 0; i < batch.size(); ++i) batch[i].done(failure, !failure && written[i]);
    return;
  }
  // The refused batch was one statement and left nothing behind, so writing every upload again is
  // no repeat. Each gets its own outcome, and only those refused again report a failure.
  for (auto& p : batch) {
    bool ok = false;
    std::exception_ptr own;
    try {
      auto conn = pool_.Acquire();
      ok = WriteScores(*conn, std::span<const Pending>(&p, 1))[0];
    } catch (...) {
      own = std::current_exception();
    }
    p.done(own, ok);
  }
}

}  // namespace server

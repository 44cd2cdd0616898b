#include "server/api/LeaderboardSnapshot.h"

#include <algorithm>
#include <cstring>

#include "server/api/JsonBody.h"
#include "server/http/Gzip.h"
#include "server/store/JsonText.h"

namespace server {

bool LeaderboardSnapshot::PathOrder::operator()(std::string_view a, std::string_view b) const {
  size_t common = std::min(a.size(), b.size());
  if (int c = std::memcmp(a.data(), b.data(), common); c != 0) return c < 0;
  if (a.size() == b.size()) return false;
  // One is a prefix of the other: compare '/' with the longer one's next byte.
  if (a.size() < b.size()) return static_cast<unsigned char>('/') < static_cast<unsigned char>(b[common]);
  return static_cast<unsigned char>(a[common]) < static_cast<unsigned char>('/');
}

LeaderboardSnapshot::LeaderboardSnapshot(PgPool& pool, std::chrono::milliseconds maxAge) : pool_(pool), maxAge_(maxAge) {
  reader_ = std::thread([this] { ReadLoop(); });
}

LeaderboardSnapshot::~LeaderboardSnapshot() { Stop(); }

void LeaderboardSnapshot::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (reader_.joinable()) reader_.join();
}

bool LeaderboardSnapshot::Fresh(const std::string& requester, Clock::time_point now) const {
  if (!answer_ || now - answer_->takenAt > maxAge_) return false;
  if (requester.empty()) return true;
  auto it = lastWrites_.find(requester);
  return it == lastWrites_.end() || it->second <= answer_->version;
}

// While fetches come, a read begins once the last is half its age limit old, so that the next
// lands before the last is too old to serve.
bool LeaderboardSnapshot::ReadWanted(Clock::time_point now) const {
  if (waitingForRead_ > 0) return true;
  bool fetching = now - lastFetch_ <= 4 * maxAge_;
  return fetching && (!hasRead_ || now - takenAt_ >= maxAge_ / 2);
}

void LeaderboardSnapshot::ReadLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    Clock::time_point now = Clock::now();
    if (!ReadWanted(now)) {
      if (hasRead_ && now - lastFetch_ <= 4 * maxAge_) changed_.wait_until(lock, takenAt_ + maxAge_ / 2);
      else changed_.wait(lock);  // until a fetch comes
      continue;
    }
    // Writes noted before the read begins are in what it reads.
    uint64_t versionAtRead = version_;
    reading_ = true;
    ++readsBegun_;
    lock.unlock();
    std::optional<std::vector<ScoreRow>> scores;
    std::optional<std::string> node;
    std::exception_ptr failure;
    try {
      auto conn = pool_.Acquire();
      TreeStore tree(*conn);
      scores = tree.ReadScores();
      if (!scores) node = tree.Read("leaderboard");
    } catch (...) {
      failure = std::current_exception();
    }
    lock.lock();
    ++readsEnded_;
    lastReadFailure_ = failure;
    if (failure) {
      reading_ = false;
      changed_.notify_all();
      // The fetches waiting are told; the next read is a moment away, not a busy loop.
      changed_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping_; });
      continue;
    }
    TakeRead(std::move(scores), std::move(node), now, versionAtRead);
    changed_.notify_all();
  }
}

std::shared_ptr<const LeaderboardSnapshot::Answer> LeaderboardSnapshot::Get(const std::string& requester) {
  std::unique_lock lock(mutex_);
  Clock::time_point now = Clock::now();
  bool readerIdle = now - lastFetch_ > 4 * maxAge_;
  lastFetch_ = now;
  if (readerIdle) changed_.notify_all();
  for (;;) {
    if (stopping_) throw DatabaseUnavailable("the server is stopping");
    now = Clock::now();
    if (Fresh(requester, now)) return answer_;
    auto it = requester.empty() ? lastWrites_.end() : lastWrites_.find(requester);
    uint64_t needed = it == lastWrites_.end() ? 0 : it->second;
    if (ReadCurrent(now) && (overlaid_ || coveredVersion_ >= needed)) {
      if (building_) {
        changed_.wait(lock);  // the build under way may serve this one
        continue;
      }
      building_ = true;
      auto answer = std::make_shared<Answer>();
      answer->version = coveredVersion_;
      answer->takenAt = takenAt_;
      answer->plain = BuildPlain();
      lock.unlock();
      std::exception_ptr failure;
      try {
        answer->gzipped = Gzip(answer->plain);
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      building_ = false;
      changed_.notify_all();
      if (failure) std::rethrow_exception(failure);
      answer_ = answer;
      std::erase_if(lastWrites_, [&](const auto& entry) { return entry.second <= answer->version; });
      continue;
    }
    // A read under way serves when this one only waits for a current read; else the next.
    uint64_t awaited = reading_ ? readsBegun_ : readsBegun_ + 1;
    ++waitingForRead_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return stopping_ || readsEnded_ >= awaited; });
    --waitingForRead_;
    if (readsEnded_ >= awaited && lastReadFailure_) std::rethrow_exception(lastReadFailure_);
  }
}

void LeaderboardSnapshot::TakeRead(std::optional<std::vector<ScoreRow>> scores, std::optional<std::string> node,
                                   Clock::time_point takenAt, uint64_t versionAtRead) {
  reading_ = false;
  hasRead_ = true;
  takenAt_ = takenAt;
  scores_.clear();
  overlaid_ = scores.has_value();
  irregular_ = node ? std::move(*node) : std::string();
  if (scores)
    for (auto& row : *scores) scores_.emplace_hint(scores_.end(), std::move(row.name), row.score);
  // Writes committed after the read began may be missing from it: lay them over again.
  std::erase_if(ownWrites_, [&](const OwnWrite& w) { return w.at < takenAt; });
  if (overlaid_)
    for (const auto& w : ownWrites_) scores_.insert_or_assign(w.name, w.score);
  coveredVersion_ = overlaid_ ? version_ : versionAtRead;
}

std::string LeaderboardSnapshot::BuildPlain() const {
  if (!overlaid_) return ReadAnswer(irregular_.empty() ? nullptr : &irregular_);
  if (scores_.empty()) return ReadAnswer(nullptr);
  std::string out;
  out.reserve(scores_.size() * 32 + 32);
  out += R"({"exists":true,"value":{)";
  bool first = true;
  for (const auto& [name, score] : scores_) {
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, name);
    out += R"(:{"score":)";
    out += std::to_string(score);
    out += '}';
  }
  out += "}}";
  return out;
}

void LeaderboardSnapshot::NoteWrite(const std::string& requester, const std::string& name, int32_t score) {
  std::lock_guard lock(mutex_);
  ++version_;
  if (!requester.empty()) lastWrites_[requester] = version_;
  Clock::time_point now = Clock::now();
  bool current = ReadCurrent(now) && overlaid_;
  // With the last read too old to serve and none under way, the next fetch reads again, after
  // this write: nothing to lay over.
  if (!current && !reading_) {
    ownWrites_.clear();
    return;
  }
  ownWrites_.push_back({now, name, score});
  if (current) {
    scores_.insert_or_assign(name, score);
    coveredVersion_ = version_;
  }
}

}  // namespace server

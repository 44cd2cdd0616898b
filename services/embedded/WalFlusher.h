#pragma once
// Makes committed writes survive a power cut within a moment. Commits do not wait for the disk
// (synchronous=NORMAL in WAL mode: a commit is in the log, which the operating system keeps
// when the process is killed, and the file can never be corrupted); this thread syncs the log
// to disk at most kDelay after a commit, so a power cut loses at most the last moment of
// writes, never more than a second. SQLite's own checkpoints sync the main file.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <sys/types.h>

namespace services::embedded {

class WalFlusher {
 public:
  static constexpr std::chrono::milliseconds kDelay{200};

  explicit WalFlusher(std::filesystem::path storeFile);
  ~WalFlusher();  // syncs what is still waiting
  WalFlusher(const WalFlusher&) = delete;
  WalFlusher& operator=(const WalFlusher&) = delete;

  // A write transaction has committed: the log is synced within kDelay.
  void Committed();
  // Syncs now what has committed so far (tests, shutdown).
  void Flush();
  // How many syncs of the log have been made (tests).
  int Syncs() const;

 private:
  void Run();
  void Sync();

  const std::filesystem::path wal_, folder_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool dirty_ = false;
  bool stopping_ = false;
  int syncs_ = 0;
  std::mutex syncing_;   // one sync at a time; guards the two below
  ino_t syncedLog_ = 0;  // the log file whose folder entry is on disk
  bool warned_ = false;  // a failed sync was reported and none has worked since
  std::thread thread_;
};

}  // namespace services::embedded

#pragma once
// Keeps a store's disk work off the threads that write. Connections commit into the write-ahead
// log without waiting for the disk (synchronous=NORMAL: a commit is a write into the log, so it
// survives a killed process at once and SQLite keeps the file consistent through a power cut).
// This thread then syncs the log at most kSyncDelay after the first unsynced commit (and, the
// first time, the folder, so that the log's own name survives a power cut too), which bounds
// what a power cut can take; and it moves a grown log into the file with a connection of its
// own, so that neither a sync nor a checkpoint runs on a writer's thread.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

struct sqlite3;

namespace engine::sqlite {

class WalFlusher {
 public:
  static constexpr std::chrono::milliseconds kSyncDelay{200};
  // A log this long is moved into the file at the next sync (SQLite's own default).
  static constexpr int kCheckpointPages = 1000;
  // A log this long means commits come faster than this thread moves them (a checkpoint cannot
  // finish while commits keep arriving); the committing thread then moves it itself.
  static constexpr int kWriterCheckpointPages = 16 * kCheckpointPages;

  // Starts flushing "file", which the caller's connections hold open in WAL mode; `owner` begins
  // its console lines ("Preferences"). Before it returns, the log is moved into the file and
  // begun afresh, so that the first commit does not wait for the disk either. On failure returns
  // null and says why in error; the caller then keeps full syncs on its own connections.
  static std::unique_ptr<WalFlusher> Start(const std::filesystem::path& file, std::string_view owner,
                                           std::string& error);

  // Syncs whatever is still unsynced, then stops. Connections still attached must be detached
  // first.
  ~WalFlusher();
  WalFlusher(const WalFlusher&) = delete;
  WalFlusher& operator=(const WalFlusher&) = delete;

  // Makes each commit of the connection count here (in place of SQLite's checkpoints on commit).
  void Attach(sqlite3* connection);
  static void Detach(sqlite3* connection);

  // How many syncs of the log have been made (tests).
  int Syncs() const { return syncs_.load(); }

 private:
  WalFlusher(const std::filesystem::path& file, std::string_view owner, sqlite3* connection, int logFd);
  static int OnCommit(void* flusher, sqlite3* connection, const char* database, int logPages);
  // Called after each commit of an attached connection with the log's length in pages; cheap.
  void Committed(int logPages);
  void Run();
  void Sync();
  // Moves the log into the file; when all of it went, begins it afresh on this thread.
  void Checkpoint();
  void RestartLog();
  // Reports only the first failure of each kind, so a bad disk does not flood the console.
  void ReportOnce(std::atomic<bool>& reported, const std::string& text);

  const std::filesystem::path file_;
  const std::string owner_;
  sqlite3* connection_;  // used by the thread only
  const int logFd_;
  bool folderSynced_ = false;  // used by the thread only

  std::atomic<bool> dirty_{false};
  std::atomic<bool> urgent_{false};  // the log has grown past kCheckpointPages
  std::atomic<int> logPages_{0};
  std::atomic<int> syncs_{0};
  std::atomic<bool> syncFailed_{false};
  std::atomic<bool> checkpointFailed_{false};

  std::mutex mutex_;
  std::condition_variable wake_;
  std::chrono::steady_clock::time_point dueAt_;  // guarded by mutex_
  bool stopping_ = false;                        // guarded by mutex_
  std::thread thread_;
};

}  // namespace engine::sqlite

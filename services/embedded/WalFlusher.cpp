#include "services/embedded/WalFlusher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"

namespace services::embedded {
namespace {

// fsync through a descriptor of our own: it flushes the file whoever wrote it. 0, or the errno.
int SyncPath(const std::filesystem::path& path, int flags, ino_t* inode = nullptr) {
  int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (inode && ::fstat(fd, &st) == 0) *inode = st.st_ino;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

}  // namespace

WalFlusher::WalFlusher(std::filesystem::path storeFile)
    : wal_(storeFile.string() + "-wal"), folder_(storeFile.parent_path()), thread_([this] { Run(); }) {}

WalFlusher::~WalFlusher() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void WalFlusher::Committed() {
  std::lock_guard lock(mutex_);
  if (dirty_) return;
  dirty_ = true;
  wake_.notify_all();
}

void WalFlusher::Flush() {
  {
    std::lock_guard lock(mutex_);
    if (!dirty_) return;
    dirty_ = false;
  }
  Sync();
}

int WalFlusher::Syncs() const {
  std::lock_guard lock(mutex_);
  return syncs_;
}

void WalFlusher::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return dirty_ || stopping_; });
    // Gather the commits of the next moment into one sync.
    wake_.wait_for(lock, kDelay, [this] { return stopping_; });
    bool due = std::exchange(dirty_, false);
    bool last = stopping_;
    lock.unlock();
    if (due) Sync();
    if (last) return;
    lock.lock();
  }
}

void WalFlusher::Sync() {
  std::lock_guard serial(syncing_);
  ino_t inode = 0;
  int error = SyncPath(wal_, O_RDONLY, &inode);
  if (error == ENOENT) return;  // no log: the last connection moved it into the main file, synced
  // A new log's name must be on disk too, or its content is not found after a power cut.
  if (!error && inode != syncedLog_) {
    error = SyncPath(folder_.empty() ? "." : folder_, O_RDONLY | O_DIRECTORY);
    if (!error) syncedLog_ = inode;
  }
  if (error) {
    if (!warned_)
      engine::Console::Warning("The embedded backend's log \"" + engine::LogSafe(wal_.string()) +
                               "\" could not be synced to disk (" + std::strerror(error) +
                               "): the last writes may not survive a power cut");
    warned_ = true;
    return;
  }
  warned_ = false;
  std::lock_guard lock(mutex_);
  ++syncs_;
}

}  // namespace services::embedded

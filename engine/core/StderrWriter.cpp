#include "engine/core/StderrWriter.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <system_error>
#include <thread>

namespace engine {
namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction g_previous[std::size(kCrashSignals)];

StderrWriter* g_writer = nullptr;  // set once, before any handler that reads it is installed
thread_local bool t_writerThread = false;

// How long a crash handler waits for the thread to finish the bytes it has taken.
constexpr int kCrashWaitMs = 1000;

// The thread writes a batch's bytes through a buffer of this size.
constexpr std::size_t kChunk = std::size_t{64} << 10;

// The byte that marks a batch's place in the ring; never written out.
constexpr char kBatchMark = '\0';

void OnCrashSignal(int signal) {
  const int savedErrno = errno;
  if (g_writer != nullptr) g_writer->WriteQueuedFromSignalHandler();
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
    if (kCrashSignals[i] == signal) sigaction(signal, &g_previous[i], nullptr);
  errno = savedErrno;
  raise(signal);  // delivered to the previous handler once this one returns
}

void InstallCrashHandlers() {
  struct sigaction action {};
  action.sa_handler = OnCrashSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK;
  for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &action, &g_previous[i]);
}

// One write(2) of at most size bytes; 0 means standard error refuses them for good. Only
// async-signal-safe calls.
std::size_t WriteSome(const char* data, std::size_t size) {
  for (;;) {
    ssize_t n = write(STDERR_FILENO, data, size);
    if (n > 0) return static_cast<std::size_t>(n);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{STDERR_FILENO, POLLOUT, 0};
      poll(&ready, 1, 100);
      continue;
    }
    return 0;
  }
}

void WriteDirect(std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t n = WriteSome(bytes.data(), bytes.size());
    if (n == 0) return;
    bytes.remove_prefix(n);
  }
}

// Each line as its pieces: the level's prefix, the text, a newline. Calls nothing but `put`.
template <class Put>
void PutLines(std::span<const LogLine> lines, Put&& put) {
  for (const LogLine& line : lines) {
    put(LogLevelPrefix(line.level));
    put(std::string_view(line.text));
    put(std::string_view("\n"));
  }
}

// Only async-signal-safe calls.
void WriteLinesDirect(std::span<const LogLine> lines) { PutLines(lines, WriteDirect); }

}  // namespace

StderrWriter& StderrWriter::Instance() {
  // Never destroyed: the thread may write until the process ends.
  static StderrWriter* writer = new StderrWriter();
  return *writer;
}

StderrWriter::StderrWriter() : ring_(new char[kCapacity]), chunk_(new char[kChunk]) {
  g_writer = this;
  std::atexit(FlushAtExit);
  pthread_atfork(ForkPrepare, ForkParent, ForkChild);
  InstallCrashHandlers();
}

void StderrWriter::Start() {
  try {
    std::thread([this] { Run(); }).detach();
    started_ = true;
  } catch (const std::system_error&) {
    direct_.store(true);
  }
}

void StderrWriter::Write(std::string_view prefix, std::string_view text) {
  std::lock_guard lock(produce_);
  if (!started_ && !direct_.load()) Start();
  if (direct_.load()) {
    WriteDirect(prefix);
    WriteDirect(text);
    WriteDirect("\n");
    return;
  }
  std::uint64_t head = head_.load(std::memory_order_relaxed);
  Append(prefix, head);
  Append(text, head);
  Append("\n", head);
  Publish(head);
}

std::vector<LogLine> StderrWriter::HandOver(std::vector<LogLine> lines) {
  std::lock_guard lock(produce_);
  if (!started_ && !direct_.load()) Start();
  if (direct_.load()) {
    WriteLinesDirect(lines);
    return lines;
  }
  std::uint64_t head = head_.load(std::memory_order_relaxed);
  const std::uint64_t batch = batchesQueued_.load(std::memory_order_relaxed);
  if (batch - batchesWritten_.load() >= kBatchSlots) {
    AppendLines(lines, head);
    Publish(head);
    return lines;
  }
  Batch& slot = batches_[batch % kBatchSlots];
  slot.at = head;
  slot.lines = std::move(lines);
  batchesQueued_.store(batch + 1);  // before its mark: whoever reaches the mark finds the batch
  Append(std::string_view(&kBatchMark, 1), head);
  Publish(head);
  return {};
}

void StderrWriter::AppendLines(std::span<const LogLine> lines, std::uint64_t& head) {
  PutLines(lines, [&](std::string_view piece) { Append(piece, head); });
}

void StderrWriter::Append(std::string_view bytes, std::uint64_t& head) {
  while (!bytes.empty()) {
    const std::uint64_t room = kCapacity - (head - written_.load());
    if (room == 0) {
      Publish(head);
      WaitForProgress(head - kCapacity + 1);
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(head % kCapacity);
    const std::size_t n = std::min({bytes.size(), static_cast<std::size_t>(room), kCapacity - at});
    std::memcpy(ring_.get() + at, bytes.data(), n);
    head += n;
    bytes.remove_prefix(n);
  }
}

void StderrWriter::Publish(std::uint64_t head) {
  head_.store(head);
  if (threadSleeping_.load()) {
    std::lock_guard lock(mutex_);
    wake_.notify_one();
  }
}

void StderrWriter::Run() {
  t_writerThread = true;
  for (;;) {
    std::uint64_t from = claimed_.load();
    const std::uint64_t to = head_.load();
    if (from == to) {
      std::unique_lock lock(mutex_);
      threadSleeping_.store(true);
      wake_.wait(lock, [&] { return head_.load() != claimed_.load(); });
      threadSleeping_.store(false);
      continue;
    }
    if (claimed_.compare_exchange_strong(from, to)) WriteOut(from, to, threadBatch_, true);
  }
}

void StderrWriter::WriteOut(std::uint64_t from, std::uint64_t to, std::uint64_t& batch, bool advance) {
  auto wrote = [this, advance](std::uint64_t upTo) {
    if (!advance) return;
    written_.store(upTo);
    if (waiters_.load() > 0) {
      std::lock_guard lock(mutex_);
      progress_.notify_all();
    }
  };
  while (from < to) {
    std::uint64_t end = to;
    const std::uint64_t queued = batchesQueued_.load();
    // Batches marked before `from` were taken by the crash handler.
    while (batch < queued && batches_[batch % kBatchSlots].at < from) ++batch;
    if (batch < queued) {
      Batch& next = batches_[batch % kBatchSlots];
      if (next.at == from) {
        if (advance) {
          WriteBatch(next.lines);
          std::vector<LogLine>().swap(next.lines);  // freed here, not by whoever handed them over
          batchesWritten_.store(batch + 1);
        } else {
          WriteLinesDirect(next.lines);
        }
        ++batch;
        wrote(++from);  // past the mark
        continue;
      }
      end = std::min(end, next.at);
    }
    const std::size_t at = static_cast<std::size_t>(from % kCapacity);
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(end - from, kCapacity - at));
    std::size_t n = WriteSome(ring_.get() + at, size);
    if (n == 0) n = size;  // a closed standard error: nothing will ever take them, so move on
    from += n;
    wrote(from);
  }
}

void StderrWriter::WriteBatch(std::span<const LogLine> lines) {
  std::size_t used = 0;
  auto put = [this, &used](std::string_view bytes) {
    if (bytes.empty()) return;  // a plain line's prefix has no bytes, not even an address
    if (bytes.size() > kChunk - used) {
      WriteDirect({chunk_.get(), used});
      used = 0;
    }
    if (bytes.size() > kChunk) {
      WriteDirect(bytes);
      return;
    }
    std::memcpy(chunk_.get() + used, bytes.data(), bytes.size());
    used += bytes.size();
  };
  PutLines(lines, put);
  WriteDirect({chunk_.get(), used});
}

void StderrWriter::WaitForProgress(std::uint64_t target) {
  waiters_.fetch_add(1);
  {
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [&] { return written_.load() >= target; });
  }
  waiters_.fetch_sub(1);
}

void StderrWriter::Flush() {
  const std::uint64_t target = head_.load();
  if (written_.load() < target) WaitForProgress(target);
}

void StderrWriter::WriteQueuedFromSignalHandler() {
  const std::uint64_t to = head_.load();
  std::uint64_t from = claimed_.load();
  while (from < to && !claimed_.compare_exchange_weak(from, to)) {
  }
  // The thread took everything before "from"; its lines go first.
  if (!t_writerThread) {
    for (int waited = 0; written_.load() < from && waited < kCrashWaitMs; ++waited) {
      timespec pause{0, 1'000'000};
      nanosleep(&pause, nullptr);
    }
  }
  if (from < to) {
    // The thread's next batch: those marked before `from` are the thread's, written or not.
    std::uint64_t batch = batchesWritten_.load();
    WriteOut(from, to, batch, false);
  }
}

void StderrWriter::FlushAtExit() {
  StderrWriter& writer = *g_writer;
  std::lock_guard lock(writer.produce_);
  writer.Flush();
  writer.direct_.store(true);  // lines from what still runs after this go out at once
}

void StderrWriter::ForkPrepare() { g_writer->produce_.lock(); }

void StderrWriter::ForkParent() { g_writer->produce_.unlock(); }

void StderrWriter::ForkChild() {
  // The parent writes what it had queued; the child has no thread yet and starts its own. The
  // parent's thread may have been inside the mutex or a wait, so the child takes fresh ones.
  StderrWriter& writer = *g_writer;
  new (&writer.mutex_) std::mutex;
  new (&writer.wake_) std::condition_variable;
  new (&writer.progress_) std::condition_variable;
  const std::uint64_t head = writer.head_.load();
  writer.claimed_.store(head);
  writer.written_.store(head);
  // The parent's batches too; their copies here are freed as their slots take new ones.
  const std::uint64_t batches = writer.batchesQueued_.load();
  writer.batchesWritten_.store(batches);
  writer.threadBatch_ = batches;
  writer.threadSleeping_.store(false);
  writer.waiters_.store(0);
  writer.started_ = false;
  writer.produce_.unlock();
}

}  // namespace engine

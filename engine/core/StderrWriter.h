#pragma once
// Console lines to standard error without the caller waiting for it. A line is copied into a
// ring buffer and a thread of its own writes the buffer out, in order; nothing is dropped: when
// the buffer is full the caller waits for room. What is queued is written out at exit, and on a
// crash signal (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) by the handler with async-signal-safe
// calls before the signal goes on to whatever handled it before. Where no thread can run (a
// forked child, after the exit flush, or when none can be started) lines are written directly.
//
// Lines handed over whole (HandOver) are not copied: the thread writes them in their place among
// the queued bytes and frees them. A byte of the ring marks that place, so whoever takes the
// ring's bytes in order (the thread, or the crash handler) takes the batch with them.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class StderrWriter {
 public:
  // Room for a 10,000-line burst, so that a frame that logs one never waits for the terminal.
  static constexpr std::size_t kCapacity = std::size_t{4} << 20;

  // The one writer, started on first use.
  static StderrWriter& Instance();

  // Queues prefix, text and a newline as one line.
  void Write(std::string_view prefix, std::string_view text);
  // Queues lines, each with its level's prefix, with nothing between them, keeping them instead
  // of copying them; returns them (written all the same) when it cannot keep them: no thread, or
  // kBatchSlots batches still unwritten.
  std::vector<LogLine> HandOver(std::vector<LogLine> lines);
  // Waits until every line queued so far has been written.
  void Flush();

  // Batches handed over and not yet written out; one more falls back to copying.
  static constexpr std::size_t kBatchSlots = 8;

  // For the crash handler: writes what is queued, after what the thread is writing. Only
  // async-signal-safe calls.
  void WriteQueuedFromSignalHandler();

 private:
  StderrWriter();
  void Start();
  void Run();
  // Copies bytes in at head, waiting for room; head is published as it goes when it must wait.
  void Append(std::string_view bytes, std::uint64_t& head);
  void AppendLines(std::span<const LogLine> lines, std::uint64_t& head);
  void Publish(std::uint64_t head);
  // Writes ring bytes [from, to) to standard error, each batch in place of its mark; `batch` is
  // the first batch that may be marked there and moves past those written. With advance, written_
  // moves as bytes go out and written batches are freed.
  void WriteOut(std::uint64_t from, std::uint64_t to, std::uint64_t& batch, bool advance);
  void WriteBatch(std::span<const LogLine> lines);
  void WaitForProgress(std::uint64_t target);
  static void FlushAtExit();
  static void ForkPrepare();
  static void ForkParent();
  static void ForkChild();

  std::unique_ptr<char[]> ring_;
  std::atomic<std::uint64_t> head_{0};     // bytes queued
  std::atomic<std::uint64_t> claimed_{0};  // bytes taken by the thread or the crash handler
  std::atomic<std::uint64_t> written_{0};  // bytes written (or given up on)
  struct Batch {
    std::uint64_t at = 0;  // the ring position of its mark
    std::vector<LogLine> lines;
  };
  Batch batches_[kBatchSlots];  // batch n in slot n % kBatchSlots
  std::atomic<std::uint64_t> batchesQueued_{0};
  std::atomic<std::uint64_t> batchesWritten_{0};  // and freed: their slots take new ones
  std::uint64_t threadBatch_ = 0;                 // the thread's next batch
  std::unique_ptr<char[]> chunk_;                 // the thread's buffer for a batch's bytes
  std::atomic<bool> direct_{false};        // no thread: write in the caller
  std::mutex produce_;  // one line at a time goes in
  bool started_ = false;  // the thread runs; guarded by produce_
  std::mutex mutex_;
  std::condition_variable wake_;      // the thread: lines arrived
  std::condition_variable progress_;  // callers waiting for room or for a flush
  std::atomic<bool> threadSleeping_{false};
  std::atomic<int> waiters_{0};
};

}  // namespace engine

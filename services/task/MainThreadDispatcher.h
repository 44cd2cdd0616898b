#pragma once
// Main-thread continuations: any thread queues work, the main thread runs it in Drain(), once
// per frame. The services runtime drains from the engine world's AfterRoutines phase hook
// (after routines resume, before the late pass): see InstallFrameHook in FrameHook.h.
//
// Work queued while Drain runs waits for the next Drain, so a continuation that queues another
// cannot hold a frame. Drain with nothing queued takes one lock and allocates nothing.

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

class MainThreadDispatcher {
 public:
  using Work = std::function<void()>;

  MainThreadDispatcher();

  void Post(Work work);
  // Runs what was queued before the call, in queue order; each item's exceptions are logged.
  // Main thread only. Returns how many items ran.
  size_t Drain();
  size_t PendingCount() const;
  // Shutting down: what is queued is dropped without running, and so is anything posted later.
  // The work holds tasks that hold the executors that hold this queue, so dropping it is what
  // lets all of them go.
  void Close();

  // The thread that drains; the one that made the dispatcher until Drain first runs.
  bool IsMainThread() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Work> queue_;
  std::vector<Work> running_;  // reused by Drain so a steady frame allocates nothing
  std::thread::id mainThread_;
  bool draining_ = false;
  bool closed_ = false;
};

}  // namespace services

/*
 * Drives coroutines from their first segment to their end. Start stores an entry and resumes it at
 * once; a wait then records its kind and wake time on the promise through BeginWait, and
 * ResumeReady tests that record on later passes. Finished or stopped entries are only marked dead
 * and keep their place until Compact, because Resume finds its entry by index.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Float frame times summed over many frames land a hair short of the exact total.
constexpr double kTimeEpsilon = 1e-6;
}

void Routine::promise_type::unhandled_exception() noexcept { ReportCurrentException(owner); }

void detail::BeginWait(Routine::Handle h, WaitKind kind, float seconds) {
  auto& p = h.promise();
  World& world = World::Current();
  p.wait = kind;
  p.suspendedFrame = world.FrameNumber();
  p.check = nullptr;
  p.checkArg = nullptr;
  if (kind == WaitKind::ScaledSeconds) p.wakeAt = world.GetClock().Time() + seconds;
  if (kind == WaitKind::RealSeconds) p.wakeAt = world.GetClock().UnscaledTime() + seconds;
}

void RoutineScheduler::Start(Component* owner, Routine::Handle handle) {
  handle.promise().owner = owner;
  entries_.push_back({handle, owner});
  Resume(entries_.size() - 1);
}

void RoutineScheduler::Resume(size_t index) {
  // Copied out because the routine may start others, and a growing vector would invalidate a
  // reference to the entry.
  Routine::Handle h = entries_[index].handle;
  entries_[index].running = true;
  ++resumeDepth_;
  h.resume();  // exceptions end in promise_type::unhandled_exception
  --resumeDepth_;
  Entry& e = entries_[index];  // the vector may have grown meanwhile
  e.running = false;
  if (h.done() || e.stopRequested) {
    h.destroy();
    e.dead = true;
  }
}

bool RoutineScheduler::Ready(Entry& e, uint64_t frame, const Clock& clock) {
  const auto& p = e.handle.promise();
  // A wait begun in frame 10 cannot end before frame 11, even Seconds(0).
  if (frame <= p.suspendedFrame) return false;
  switch (p.wait) {
    case WaitKind::ScaledSeconds: return clock.Time() + kTimeEpsilon >= p.wakeAt;
    case WaitKind::RealSeconds: return clock.UnscaledTime() + kTimeEpsilon >= p.wakeAt;
    case WaitKind::NextFrame: return true;
    case WaitKind::Until: {
      bool holds = false;
      // Cleared only after the check returns, which tells a throw apart from a plain false.
      bool threw = true;
      Guarded(e.owner, [&] {
        holds = p.check(p.checkArg);
        threw = false;
      });
      if (threw) {  // a condition that throws ends its routine
        e.handle.destroy();
        e.dead = true;
      }
      return holds;
    }
    case WaitKind::None: return true;
  }
  return true;
}

void RoutineScheduler::ResumeReady(uint64_t frame, const Clock& clock) {
  // The count is fixed up front, so routines started during this pass, appended at the end, wait
  // for the next one.
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = entries_[i];
    if (e.dead || e.running) continue;
    if (Ready(e, frame, clock)) Resume(i);
  }
  // Erasing while a resume is in progress would shift the index it still has to use.
  if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::StopWhere(const std::function<bool(const Component*)>& matches) {
  for (auto& e : entries_) {
    if (e.dead || !matches(e.owner)) continue;
    // A coroutine's frame must not be destroyed while it executes, so Resume does it once control
    // comes back.
    if (e.running) {
      e.stopRequested = true;
    } else {
      e.handle.destroy();
      e.dead = true;
    }
  }
}

void RoutineScheduler::DestroyAll() {
  StopWhere([](const Component*) { return true; });
  if (resumeDepth_ == 0) Compact();
}

size_t RoutineScheduler::LiveCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace engine

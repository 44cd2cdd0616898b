#pragma once
// Keeps the routines of one world, resumes those whose wait is over, and ends them when their
// owner's object goes inactive or is destroyed (deferred while the routine itself runs).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Clock;

class RoutineScheduler {
 public:
  RoutineScheduler() { entries_.reserve(256); }
  ~RoutineScheduler() { DestroyAll(); }

  // Runs the first segment at once.
  void Start(Component* owner, Routine::Handle handle);
  // Resumes every routine whose wait is over, in the order they were started.
  void ResumeReady(uint64_t frame, const Clock& clock);
  // Ends the routines whose owner matches.
  void StopWhere(const std::function<bool(const Component*)>& matches);
  void DestroyAll();

  size_t LiveCount() const;

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
  };
  void Resume(size_t index);
  bool Ready(Entry& e, uint64_t frame, const Clock& clock);
  void Compact();

  std::vector<Entry> entries_;
  int resumeDepth_ = 0;
};

}  // namespace engine

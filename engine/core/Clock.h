#pragma once
// One clock per world: scaled game time, unscaled (real) time and the local date and time.

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
 public:
  using WallTime = std::chrono::system_clock::time_point;

  virtual ~Clock() = default;

  // Advances to the next frame.
  void Tick();

  float DeltaTime() const { return deltaTime_; }                  // scaled seconds since last frame
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }  // real seconds since last frame
  double Time() const { return time_; }                           // scaled seconds since start
  double UnscaledTime() const { return unscaledTime_; }           // real seconds since start
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  uint64_t FrameCount() const { return frameCount_; }

  // The local date and time now.
  virtual WallTime Now() const = 0;

 protected:
  // Real seconds that passed since the previous frame.
  virtual float NextFrameSeconds() = 0;

 private:
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  double time_ = 0, unscaledTime_ = 0;
  uint64_t frameCount_ = 0;
};

// Fixed frame time, independent of the machine: headless runs and tests.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(float frameSeconds = 1.0f / 60.0f,
                        WallTime start = std::chrono::time_point_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now()));
  void SetFrameSeconds(float s) { frameSeconds_ = s; }
  float FrameSeconds() const { return frameSeconds_; }
  // Moves the wall clock on without running frames (the app sat in the background).
  void AdvanceWallClock(std::chrono::seconds s) { wallOffset_ += s; }
  WallTime Now() const override;

 protected:
  float NextFrameSeconds() override { return frameSeconds_; }

 private:
  float frameSeconds_;
  WallTime start_;
  std::chrono::seconds wallOffset_{0};
};

// Measures real frames; a long stall counts as at most maxFrameSeconds of game time.
class RealClock final : public Clock {
 public:
  explicit RealClock(float maxFrameSeconds = 0.1f);
  WallTime Now() const override { return std::chrono::system_clock::now(); }

 protected:
  float NextFrameSeconds() override;

 private:
  float maxFrameSeconds_;
  std::chrono::steady_clock::time_point last_;
  bool first_ = true;
};

}  // namespace engine

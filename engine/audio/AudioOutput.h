#pragma once
// Where sounds go. The window layer installs the device output; headless runs and tests use the
// null output, which plays nothing and remembers what it was asked to play.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct AudioClip;

struct PlayRequest {
  const AudioClip* clip = nullptr;
  float volume = 1.0f;
  bool spatial = false;  // placed at `position` in the world, or heard flat
  Vec3 position{0.0f, 0.0f, 0.0f};
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts the clip once; it plays to its end alongside whatever else plays.
  virtual void Play(const PlayRequest& request) = 0;
};

class NullAudioOutput final : public AudioOutput {
 public:
  static constexpr size_t kKept = 256;  // the most recent plays; older ones are forgotten

  void Play(const PlayRequest& request) override;

  uint64_t PlayCount() const { return count_; }
  // The kept plays, oldest first.
  std::vector<PlayRequest> Plays() const;
  void Clear() { count_ = 0; }

 private:
  std::array<PlayRequest, kKept> recent_{};
  uint64_t count_ = 0;
};

}  // namespace engine

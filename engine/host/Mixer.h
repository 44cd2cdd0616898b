#pragma once
// Mixes the clips that play at once into the device's stereo stream: each clip plays once from
// its start, resampled to the device's rate; a clip placed in the world is quieter with
// distance from the listener and panned to its side. A fixed number of voices: when all are
// busy the oldest gives way. No allocation while mixing.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Math.h"

namespace engine {

class Mixer {
 public:
  static constexpr size_t kVoices = 32;
  explicit Mixer(int deviceRate) : deviceRate_(deviceRate) {}

  void SetListener(Vec3 position, Vec3 right) {
    listener_ = position;
    right_ = right;
  }
  void Start(const PlayRequest& request);
  // Adds the playing voices into `out` (frames * 2 floats, left and right), after clearing it.
  void Mix(float* out, size_t frames);
  size_t Playing() const;

 private:
  struct Voice {
    const AudioClip* clip = nullptr;
    double position = 0;  // in the clip's frames
    double step = 1;      // clip frames per device frame
    float left = 0, right = 0;
    uint64_t started = 0;
  };
  std::array<Voice, kVoices> voices_{};
  int deviceRate_;
  uint64_t starts_ = 0;
  Vec3 listener_{0};
  Vec3 right_{1, 0, 0};
};

}  // namespace engine

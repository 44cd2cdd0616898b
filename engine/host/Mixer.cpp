/*
 * Sums a fixed set of voices into one stereo buffer. Start turns a request into a voice whose
 * gains are fixed from the listener's place at that moment; Mix then advances the voice by its
 * step and frees it at the clip's end. A null clip marks a free voice, which is what Start looks
 * for and Playing counts.
 */
#include "engine/host/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

void Mixer::Start(const PlayRequest& r) {
  // A sample rate of zero would make the step zero, and the voice would never end.
  if (!r.clip || r.clip->Frames() == 0 || r.clip->sampleRate <= 0) return;
  Voice* slot = &voices_[0];
  for (Voice& v : voices_) {
    if (!v.clip) {
      slot = &v;
      break;
    }
    if (v.started < slot->started) slot = &v;
  }
  float gain = std::max(r.volume, 0.0f), pan = 0;
  if (r.spatial) {
    Vec3 offset = r.position - listener_;
    float distance = glm::length(offset);
    // Full volume within 2 m, then falling off with distance.
    gain *= 2.0f / std::max(distance, 2.0f);
    // A sound at the listener has no direction and stays centred. Fully right gives pan 0.7: left
    // sqrt(0.15) = 0.39, right sqrt(0.85) = 0.92.
    if (distance > 1e-3f) pan = std::clamp(glm::dot(offset / distance, right_), -1.0f, 1.0f) * 0.7f;
  }
  *slot = {r.clip, 0, static_cast<double>(r.clip->sampleRate) / deviceRate_, gain * std::sqrt(0.5f * (1 - pan)),
           gain * std::sqrt(0.5f * (1 + pan)), ++starts_};
}

void Mixer::Mix(float* out, size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  for (Voice& v : voices_) {
    if (!v.clip) continue;
    const AudioClip& c = *v.clip;
    const size_t length = c.Frames();
    const size_t channels = static_cast<size_t>(c.channels);
    for (size_t f = 0; f < frames; ++f) {
      auto i = static_cast<size_t>(v.position);
      if (i >= length) {
        v.clip = nullptr;
        break;
      }
      float t = static_cast<float>(v.position - static_cast<double>(i));
      // The last frame blends with itself instead of reading past the clip.
      size_t j = std::min(i + 1, length - 1);
      // A mono clip feeds both sides, as its channel index is held to 0.
      auto at = [&](size_t frame, size_t ch) { return c.samples[frame * channels + std::min(ch, channels - 1)]; };
      float l = at(i, 0) + (at(j, 0) - at(i, 0)) * t;
      float r = at(i, 1) + (at(j, 1) - at(i, 1)) * t;
      out[f * 2] += l * v.left;
      out[f * 2 + 1] += r * v.right;
      v.position += v.step;
    }
    if (v.clip && v.position >= static_cast<double>(length)) v.clip = nullptr;
  }
  for (size_t k = 0; k < frames * 2; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

size_t Mixer::Playing() const {
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

}  // namespace engine

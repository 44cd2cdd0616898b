/*
 * Sends play requests to one process-wide output, or to a built-in null output that records them
 * in a ring. g_output is a plain pointer, so an installed output has to stay alive until SetOutput
 * replaces it.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
AudioOutput* g_output = nullptr;
}

void NullAudioOutput::Play(const PlayRequest& request) { recent_[count_++ % kKept] = request; }

std::vector<PlayRequest> NullAudioOutput::Plays() const {
  std::vector<PlayRequest> out;
  uint64_t kept = std::min<uint64_t>(count_, kKept);
  // After 300 plays, 256 are kept and i runs from 44 to 299.
  for (uint64_t i = count_ - kept; i < count_; ++i) out.push_back(recent_[i % kKept]);
  return out;
}

NullAudioOutput& Audio::NullOutput() {
  static NullAudioOutput output;
  return output;
}

AudioOutput& Audio::Output() { return g_output ? *g_output : NullOutput(); }

void Audio::SetOutput(AudioOutput* output) { g_output = output; }

void Audio::PlayClipAtPoint(const AudioClip* clip, Vec3 position, float volume) {
  if (!clip) {
    Console::Warning("PlayClipAtPoint: no audio clip to play");
    return;
  }
  Output().Play({clip, std::max(volume, 0.0f), true, position});
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Console::Warning("PlayOneShot on '" + GetGameObject().Name() + "': no audio clip to play");
    return;
  }
  // Only the source's volume is capped at 1; the scale is just kept from going negative, so the
  // product can exceed 1.
  Audio::Output().Play({oneShot, std::clamp(volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f), spatial,
                        GetTransform().Position()});
}

}  // namespace engine

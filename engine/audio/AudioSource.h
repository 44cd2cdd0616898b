#pragma once
// A sound source on a scene object. A spatial source is heard from its object's position.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  MV_COMPONENT(AudioSource)
 public:
  AudioClip* clip = nullptr;
  float volume = 1.0f;   // 0..1
  bool spatial = false;

  template <class B>
  static void Describe(B& t) {
    t.Field("clip", &AudioSource::clip).Field("volume", &AudioSource::volume).Field("spatial", &AudioSource::spatial);
  }

  // Plays the clip once at the source's volume times the scale; plays may overlap.
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1.0f);
  // Plays the source's own clip once.
  void Play() { PlayOneShot(clip); }
};

}  // namespace engine

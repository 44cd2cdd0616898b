#pragma once
// Sound playback for the game: one output for the process, the null output unless the window
// layer installed its own.

#include "engine/audio/AudioOutput.h"
#include "engine/core/Math.h"

namespace engine {

struct AudioClip;

class Audio {
 public:
  static AudioOutput& Output();
  // nullptr goes back to the built-in null output.
  static void SetOutput(AudioOutput* output);
  static NullAudioOutput& NullOutput();

  // Plays the clip once at a world point. Without a clip it logs a warning and plays nothing.
  static void PlayClipAtPoint(const AudioClip* clip, Vec3 position, float volume = 1.0f);
};

}  // namespace engine

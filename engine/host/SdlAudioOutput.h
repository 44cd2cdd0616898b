#pragma once
// Sound through SDL's audio device: installed as engine::Audio's output while the game has a
// window. Without a device (no sound card, a server that refuses) the game stays silent with
// one console warning.

#include <SDL2/SDL.h>

#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/host/Mixer.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
 public:
  // nullptr, with a console warning, when no device opens.
  static std::unique_ptr<SdlAudioOutput> Open();
  ~SdlAudioOutput() override;

  void Play(const PlayRequest& request) override;
  // Where the player hears from: the screen's camera, each frame.
  void SetListener(Vec3 position, Vec3 right);

 private:
  explicit SdlAudioOutput(int rate) : mixer_(rate) {}
  static void Callback(void* self, Uint8* stream, int bytes);
  SDL_AudioDeviceID device_ = 0;
  Mixer mixer_;
};

}  // namespace engine

/*
 * Feeds the mixer's output to an SDL audio device. Open starts the device, after which SDL calls
 * Callback on its own thread whenever it needs samples. Play and SetListener change the same mixer
 * from the game's side, so they hold the device lock, which keeps the callback out meanwhile.
 */
#include "engine/host/SdlAudioOutput.h"

#include <alsa/asoundlib.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The sound library writes its own lines for each failed probe; the one warning below says it all.
void QuietSoundLibrary(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
  snd_lib_error_set_handler(&QuietSoundLibrary);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Console::Warning(std::string("Sound: no audio: ") + SDL_GetError() + "; playing silently");
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioOutput::Callback;
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(want.freq));
  want.userdata = out.get();
  // With no allowed changes in the last argument, SDL converts for the hardware itself, so the
  // mixer's 48000 Hz float stereo stays right.
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!out->device_) {
    Console::Warning(std::string("Sound: no audio device: ") + SDL_GetError() + "; playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens devices paused; the callback runs only from here on.
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<SdlAudioOutput*>(self);
  // A stereo frame is two 4-byte floats, so 8192 bytes are 1024 frames.
  out->mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(float)));
}

void SdlAudioOutput::Play(const PlayRequest& request) {
  SDL_LockAudioDevice(device_);
  mixer_.Start(request);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::SetListener(Vec3 position, Vec3 right) {
  SDL_LockAudioDevice(device_);
  mixer_.SetListener(position, right);
  SDL_UnlockAudioDevice(device_);
}

}  // namespace engine

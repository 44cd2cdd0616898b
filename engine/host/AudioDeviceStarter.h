#pragma once
// Opens the sound device on a thread of its own: probing for a sound card that is not there
// takes about a tenth of a second, and the first frame does not wait for it. The game is
// silent until the device is open; a missing device is SdlAudioOutput::Open's one console
// warning and silence for the run.

#include <SDL2/SDL.h>

#include <atomic>
#include <functional>
#include <memory>

#include "engine/host/SdlAudioOutput.h"

namespace engine {

class AudioDeviceStarter {
 public:
  using Opener = std::function<std::unique_ptr<SdlAudioOutput>()>;
  // Starts opening at once; `open` is the device's own opening unless a test gives another.
  explicit AudioDeviceStarter(Opener open = &SdlAudioOutput::Open);
  // Waits for an opening still under way, so the device is never left half open at exit.
  ~AudioDeviceStarter();
  AudioDeviceStarter(const AudioDeviceStarter&) = delete;
  AudioDeviceStarter& operator=(const AudioDeviceStarter&) = delete;

  // Once a frame; never waits. True the one time the opening is found over, with its output in
  // `out` (nullptr when no device opened).
  bool Poll(std::unique_ptr<SdlAudioOutput>& out);

 private:
  static int Run(void* self);
  Opener open_;
  std::unique_ptr<SdlAudioOutput> opened_;  // the thread's until done_
  std::atomic<bool> done_{false};
  bool handedOver_ = false;
  // An SDL thread: SDL frees what it keeps per thread (its error text) when the thread ends.
  SDL_Thread* thread_ = nullptr;
};

}  // namespace engine

/*
 * Runs one device opening off the calling thread and hands its result over a single time through
 * Poll, with done_ marking when opened_ may change hands.
 */
#include "engine/host/AudioDeviceStarter.h"

namespace engine {

AudioDeviceStarter::AudioDeviceStarter(Opener open) : open_(std::move(open)) {
  thread_ = SDL_CreateThread(&AudioDeviceStarter::Run, "sound device", this);
  if (!thread_) Run(this);  // no thread to be had: open here, as before
}

AudioDeviceStarter::~AudioDeviceStarter() {
  if (thread_) SDL_WaitThread(thread_, nullptr);
}

int AudioDeviceStarter::Run(void* self) {
  auto* starter = static_cast<AudioDeviceStarter*>(self);
  starter->opened_ = starter->open_();
  // Stored after opened_ is written: the release pairs with Poll's acquire load.
  starter->done_.store(true, std::memory_order_release);
  return 0;
}

bool AudioDeviceStarter::Poll(std::unique_ptr<SdlAudioOutput>& out) {
  if (handedOver_ || !done_.load(std::memory_order_acquire)) return false;
  handedOver_ = true;
  out = std::move(opened_);
  return true;
}

}  // namespace engine

#include "engine/host/AudioDeviceStarter.h"

#include <chrono>

namespace engine {

AudioDeviceStarter::AudioDeviceStarter(Opener open) : opening_(std::async(std::launch::async, std::move(open))) {}

AudioDeviceStarter::~AudioDeviceStarter() {
  if (opening_.valid()) opening_.wait();
}

bool AudioDeviceStarter::Poll(std::unique_ptr<SdlAudioOutput>& out) {
  if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  out = opening_.get();
  return true;
}

}  // namespace engine

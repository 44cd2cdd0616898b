#pragma once
// A sound: the asset kind "clip", loaded from content/sounds/<name>.wav (PCM 8, 16, 24 or 32 bit,
// or 32-bit float, any rate and channel count). A clip whose file does not exist yet is a named
// silent clip of no length, with a console warning when it is loaded; a file that is not a
// readable WAV fails the load that names it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Asset.h"

namespace engine {

struct AudioClip {
  static constexpr std::string_view kAssetKind = "clip";
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1
  bool silent = true;          // no sound file

  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
  float Length() const { return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0.0f; }
};

// Decodes a WAV file's bytes; throws LoadError naming `displayName` when they are not one.
AudioClip DecodeWav(std::string_view bytes, const std::string& displayName);

void RegisterAudioClipLoader(AssetStore& assets);

}  // namespace engine

#pragma once
// The game's short sound clips, synthesised: the button click, three footsteps and the landing
// thump. Every run makes the same samples, so the committed WAV files can be checked.

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

constexpr int kSampleRate = 22050;

struct Clip {
  std::string name;               // file name without .wav
  std::vector<int16_t> samples;   // mono
};

std::vector<Clip> SynthesiseAll();
// A 16-bit mono PCM WAV file.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate = kSampleRate);

}  // namespace sounds

// The committed clips in content/sounds are valid WAV files and exactly what the synthesiser
// makes now (run `make_sounds content/sounds` after changing it).

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "tools/sounds/SoundSynth.h"

namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SoundsTest, CommittedClipsAreCurrentAndPlayable) {
  auto clips = sounds::SynthesiseAll();
  ASSERT_EQ(clips.size(), 5u);
  for (const auto& clip : clips) {
    auto file = std::filesystem::path(MV_CONTENT_DIR) / "sounds" / (clip.name + ".wav");
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(ReadFile(file), sounds::EncodeWav(clip.samples)) << file << " is stale: run make_sounds content/sounds";
    // The SDL loader, which plays them, reads them as 16-bit mono at the synthesiser's rate.
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(file.c_str(), &format, &buffer, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(format.freq, sounds::kSampleRate);
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    EXPECT_EQ(length, clip.samples.size() * 2);
    EXPECT_GT(clip.samples.size(), static_cast<size_t>(sounds::kSampleRate / 50)) << clip.name;
    SDL_FreeWAV(buffer);
    // And the game's own clip loader takes them.
    auto bytes = ReadFile(file);
    engine::AudioClip decoded = engine::DecodeWav(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), clip.name);
    EXPECT_EQ(decoded.sampleRate, sounds::kSampleRate);
    EXPECT_EQ(decoded.Frames(), clip.samples.size());
  }
}

}  // namespace

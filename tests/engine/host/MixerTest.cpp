// Mixing clips for the sound device: resampling, overlap, distance and side, and the end of a
// clip.

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/host/Mixer.h"

namespace engine::test {
namespace {

AudioClip Constant(float value, int frames, int rate, int channels = 1) {
  AudioClip c;
  c.name = "c";
  c.sampleRate = rate;
  c.channels = channels;
  c.samples.assign(static_cast<size_t>(frames * channels), value);
  c.silent = false;
  return c;
}

TEST(MixerTest, ClipsPlayOnceAtTheDeviceRateAndOverlap) {
  Mixer mixer(48000);
  AudioClip half = Constant(0.5f, 24000, 24000);  // one second at half the device's rate
  mixer.Start({&half, 1.0f, false, {}});
  mixer.Start({&half, 0.5f, false, {}});
  std::vector<float> out(2 * 1000);
  mixer.Mix(out.data(), 1000);
  // Centred: each side gets sqrt(1/2) of the gain; the two plays add up.
  EXPECT_NEAR(out[0], 0.5f * 0.7071f * 1.5f, 1e-3f);
  EXPECT_NEAR(out[1], out[0], 1e-6f);
  size_t played = 1000;
  while (mixer.Playing() > 0 && played < 200000) {
    mixer.Mix(out.data(), 1000);
    played += 1000;
  }
  EXPECT_EQ(played, 48000u);  // a second of device frames, then silence
  mixer.Mix(out.data(), 1000);
  EXPECT_EQ(out[0], 0.0f);
}

TEST(MixerTest, APlacedClipIsQuieterFarAwayAndLouderOnItsSide) {
  Mixer mixer(48000);
  mixer.SetListener({0, 0, 0}, {1, 0, 0});
  AudioClip c = Constant(1.0f, 4800, 48000);
  std::vector<float> near(2), far(2);
  mixer.Start({&c, 1.0f, true, {1, 0, 0}});  // close, to the right
  mixer.Mix(near.data(), 1);
  Mixer other(48000);
  other.Start({&c, 1.0f, true, {0, 0, 20}});  // far, ahead
  other.Mix(far.data(), 1);
  EXPECT_GT(near[1], near[0]);
  EXPECT_NEAR(far[0], far[1], 1e-5f);
  EXPECT_LT(far[0] + far[1], (near[0] + near[1]) * 0.2f);
}

TEST(MixerTest, ABusyMixerGivesTheOldestVoiceAwayAndEmptyClipsPlayNothing) {
  Mixer mixer(48000);
  AudioClip c = Constant(0.01f, 48000, 48000);
  AudioClip empty;
  mixer.Start({&empty, 1.0f, false, {}});
  mixer.Start({nullptr, 1.0f, false, {}});
  EXPECT_EQ(mixer.Playing(), 0u);
  for (size_t i = 0; i < Mixer::kVoices + 5; ++i) mixer.Start({&c, 1.0f, false, {}});
  EXPECT_EQ(mixer.Playing(), Mixer::kVoices);
  std::vector<float> out(2);
  mixer.Mix(out.data(), 1);
  EXPECT_LE(out[0], 1.0f);
}

}  // namespace
}  // namespace engine::test

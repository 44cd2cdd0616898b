// Audio: clips from WAV files or silent by name, one-shot plays, and what the null output saw.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/LoadError.h"

namespace engine::test {
namespace {

// A WAV file's bytes: one format chunk and one data chunk.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
  // Writes the low byte first, as WAV asks: each cast to char keeps only the lowest eight bits of
  // the shifted value, so 16 becomes the bytes 16, 0, 0, 0.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The two derived fields must agree with the others. For 8000 Hz, one channel and 16 bits they
  // are 16000 bytes per second and 2 bytes per frame.
  std::string fmt = u16(uint16_t(format)) + u16(uint16_t(channels)) + u32(uint32_t(rate)) +
                    u32(uint32_t(rate * channels * bits / 8)) + u16(uint16_t(channels * bits / 8)) + u16(uint16_t(bits));
  // The outer size counts what follows it, not the eight bytes of "RIFF" and the size itself. With
  // 4 bytes of data the body is 4 + 24 + 12 = 40 bytes and the file 48. No padding byte is
  // written, so data must have an even length to stay well formed, as it has in these tests.
  std::string body = "WAVE" + std::string("fmt ") + u32(16) + fmt + "data" + u32(uint32_t(data.size())) + data;
  return "RIFF" + u32(uint32_t(body.size())) + body;
}

TEST(AudioClipTest, DecodesTheCommonSampleFormats) {
  struct Case {
    const char* name;
    int format, bits;
    // Built with an explicit length, because the samples hold zero bytes and a plain literal would
    // end at the first one.
    std::string data;
    float first, second;
  } cases[] = {
      {"16-bit", 1, 16, std::string("\x00\x40\x00\x80", 4), 0.5f, -1.0f},
      {"8-bit", 1, 8, std::string("\xc0\x80", 2), 0.5f, 0.0f},
      {"24-bit", 1, 24, std::string("\x00\x00\x40\x00\x00\xc0", 6), 0.5f, -0.5f},
      {"float", 3, 32, std::string("\x00\x00\x00\x3f\x00\x00\x80\xbe", 8), 0.5f, -0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClip clip = DecodeWav(Wav(c.format, 1, 8000, c.bits, c.data), "x.wav");
    ASSERT_EQ(clip.samples.size(), 2u);
    EXPECT_FLOAT_EQ(clip.samples[0], c.first);
    EXPECT_FLOAT_EQ(clip.samples[1], c.second);
    // Length is in seconds: two mono frames at 8000 Hz last 0.00025 s.
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f / 8000);
    EXPECT_FALSE(clip.silent);
  }
  // A frame holds one sample of each channel, so 8 bytes of 16-bit stereo are 4 samples but 2
  // frames.
  AudioClip stereo = DecodeWav(Wav(1, 2, 22050, 16, std::string(8, '\0')), "s.wav");
  EXPECT_EQ(stereo.Frames(), 2u);
}

TEST(AudioClipTest, RejectsWhatIsNotAReadableWav) {
  // 48 bytes: 12 of RIFF header, 24 of format chunk, 8 of data chunk header and 4 of samples. The
  // cuts below rest on this layout. Dropping the last 2 bytes leaves a data chunk that declares 4
  // bytes and has 2, and keeping 36 ends the file right after the format chunk.
  std::string good = Wav(1, 1, 8000, 16, std::string(4, '\0'));
  struct Case {
    std::string bytes, message;
  } cases[] = {
      {"hello", "x.wav: not a WAV file"},
      {good.substr(0, good.size() - 2), "x.wav: chunk 'data' runs past the end of the file"},
      {Wav(2, 1, 8000, 4, "ab"), "x.wav: unsupported sample format 2 with 4 bits"},
      {Wav(1, 0, 8000, 16, "ab"), "x.wav: unsupported channels or sample rate"},
      {good.substr(0, 36), "x.wav: missing format or data chunk"},
  };
  for (const Case& c : cases) {
    try {
      DecodeWav(c.bytes, "x.wav");
      // Reached only if decoding did not throw. It records the failure without leaving the loop,
      // so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const LoadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(AudioClipTest, AClipWithoutAFileIsSilentAndNamed) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("mv-audio-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sounds");
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the store reads it.
  std::ofstream(dir / "sounds" / "click.wav", std::ios::binary) << Wav(1, 1, 8000, 16, std::string(4, '\0'));
  std::ofstream(dir / "sounds" / "broken.wav", std::ios::binary) << "junk";
  AssetStore assets(dir);
  RegisterAudioClipLoader(assets);
  // Captures from here on, so it must exist before the first Get, which logs the warning about the
  // missing file.
  LogCapture log;
  AudioClip* footstep = assets.Get<AudioClip>("footstep1");
  EXPECT_TRUE(footstep->silent);
  EXPECT_EQ(footstep->name, "footstep1");
  EXPECT_FLOAT_EQ(footstep->Length(), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "clip:footstep1: sounds/footstep1.wav does not exist; it plays silence"));
  EXPECT_EQ(assets.Get<AudioClip>("footstep1"), footstep);
  AudioClip* click = assets.Get<AudioClip>("click");
  EXPECT_FALSE(click->silent);
  EXPECT_EQ(click->Frames(), 2u);
  // Only an absent file turns into silence; a file that is there but cannot be decoded is an error
  // for the caller.
  EXPECT_THROW(assets.Get<AudioClip>("broken"), LoadError);
  std::filesystem::remove_all(dir);
}

struct PlayTest : ::testing::Test {
  VirtualClock clock;
  World world{clock};
  NullAudioOutput output;
  AudioClip clip;
  void SetUp() override {
    clip.name = "step";
    // The output is shared by the whole process, and this one lives only as long as the fixture.
    // TearDown takes it out again so that no later play reaches a destroyed object.
    Audio::SetOutput(&output);
  }
  void TearDown() override { Audio::SetOutput(nullptr); }
};

TEST_F(PlayTest, TheNullOutputRecordsWhatWhereAndHowLoud) {
  Audio::PlayClipAtPoint(&clip, {1, 2, 3}, 0.5f);
  GameObject* o = world.CreateObject("speaker");
  o->GetTransform().SetPosition({4, 0, 0});
  auto* source = o->AddComponent<AudioSource>();
  source->volume = 0.8f;
  // The volume of the source and that of the call multiply: 0.8 * 0.5 = 0.4. Spatial is still off
  // here, so this play is recorded as not spatial although its object stands at (4, 0, 0).
  source->PlayOneShot(&clip, 0.5f);
  source->spatial = true;
  source->clip = &clip;
  // Plays the source's own clip, now spatial, so the record takes its position from the object's
  // transform.
  source->Play();
  auto plays = output.Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, &clip);
  EXPECT_TRUE(plays[0].spatial);
  EXPECT_EQ(plays[0].position, Vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  EXPECT_FALSE(plays[1].spatial);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.4f);
  EXPECT_TRUE(plays[2].spatial);
  EXPECT_EQ(plays[2].position, Vec3(4, 0, 0));
}

TEST_F(PlayTest, NoClipIsAWarningAndNoSound) {
  LogCapture log;
  Audio::PlayClipAtPoint(nullptr, {0, 0, 0});
  // The source has no clip set, and the warning then names PlayOneShot and the object, not Play.
  world.CreateObject("speaker")->AddComponent<AudioSource>()->Play();
  EXPECT_EQ(output.PlayCount(), 0u);
  EXPECT_EQ(log.Texts(LogLevel::Warning), (std::vector<std::string>{"PlayClipAtPoint: no audio clip to play",
                                                                    "PlayOneShot on 'speaker': no audio clip to play"}));
}

TEST_F(PlayTest, TheNullOutputKeepsTheMostRecentPlaysWithoutGrowing) {
  for (int i = 0; i < 1000; ++i) Audio::PlayClipAtPoint(&clip, {float(i), 0, 0});
  auto plays = output.Plays();
  EXPECT_EQ(output.PlayCount(), 1000u);
  ASSERT_EQ(plays.size(), NullAudioOutput::kKept);
  // Each play has its index as x, so the oldest one kept tells how many were dropped. If 100 were
  // kept, the front would be play 900 and the back play 999.
  EXPECT_EQ(plays.front().position.x, 1000 - float(NullAudioOutput::kKept));
  EXPECT_EQ(plays.back().position.x, 999);
}

}  // namespace
}  // namespace engine::test

/*
 * Decodes WAV bytes into interleaved float samples and registers the asset loader that reads them
 * from disk. DecodeWav walks the chunks, noting the format fields and a view of the sample data,
 * and checks and converts them only after the walk, so the two chunks may come in either order.
 * Bad content throws, whereas a missing file yields a clip that keeps its silent defaults.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/LogText.h"
#include "engine/scene/LoadError.h"

namespace engine {
namespace {

// Builds the value from little-endian bytes, whatever the host's byte order or the alignment. The
// caller must make sure that four bytes exist at `at`.
uint32_t U32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

float Sample(std::string_view b, size_t at, int bits, bool isFloat) {
  if (isFloat) {
    uint32_t u = U32(b, at);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
  }
  switch (bits) {
    // 8-bit WAV samples are unsigned with silence at 128, unlike the signed wider ones.
    case 8: return (static_cast<float>(static_cast<uint8_t>(b[at])) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<int16_t>(U16(b, at))) / 32768.0f;
    case 24: {
      int32_t v = static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16;
      // Extends the sign of a 24-bit value by hand: 0xFFFFFF is 16777215, and less 16777216 it
      // becomes -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<int32_t>(U32(b, at))) / 2147483648.0f;
  }
}

}  // namespace

AudioClip DecodeWav(std::string_view b, const std::string& file) {
  auto fail = [&](const std::string& why) { throw LoadError(LogSafe(file) + ": " + why); };
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") fail("not a WAV file");
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  std::string_view data;
  bool haveFormat = false, haveData = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string_view id = b.substr(at, 4);
    uint32_t size = U32(b, at + 4);
    size_t body = at + 8;
    // The loop condition keeps `body` within the file, so this subtraction cannot wrap below zero.
    if (size > b.size() - body) fail("chunk '" + LogSafe(id) + "' runs past the end of the file");
    if (id == "fmt ") {
      if (size < 16) fail("format chunk too short");
      format = U16(b, body);
      channels = U16(b, body + 2);
      rate = U32(b, body + 4);
      bits = U16(b, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      data = b.substr(body, size);
      haveData = true;
    }
    // Chunks are padded to an even length, so a size of 5 moves on by 6.
    at = body + size + (size & 1);
  }
  if (!haveFormat || !haveData) fail("missing format or data chunk");
  const bool isFloat = format == 3;
  if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !(isFloat && bits == 32))
    fail("unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits");
  if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) fail("unsupported channels or sample rate");

  AudioClip clip;
  clip.sampleRate = static_cast<int>(rate);
  clip.channels = channels;
  clip.silent = false;
  const size_t step = static_cast<size_t>(bits / 8);
  // The divisions drop an incomplete last frame: 10 bytes of 16-bit stereo are 5 samples, of which
  // 4 are kept.
  const size_t count = data.size() / step / static_cast<size_t>(channels) * static_cast<size_t>(channels);
  clip.samples.resize(count);
  for (size_t i = 0; i < count; ++i) clip.samples[i] = Sample(data, i * step, bits, isFloat);
  return clip;
}

void RegisterAudioClipLoader(AssetStore& assets) {
  assets.RegisterLoader<AudioClip>([](const std::filesystem::path& dir, const std::string& name) {
    const std::string file = "sounds/" + name + ".wav";
    std::ifstream in(dir / file, std::ios::binary);
    auto clip = std::make_unique<AudioClip>();
    if (!in) {
      Console::Warning("clip:" + name + ": " + file + " does not exist; it plays silence");
    } else {
      std::stringstream bytes;
      bytes << in.rdbuf();
      *clip = DecodeWav(bytes.str(), file);
    }
    // Set last, because assigning the decoded clip replaces the whole object, its name included.
    clip->name = name;
    return clip;
  });
}

}  // namespace engine

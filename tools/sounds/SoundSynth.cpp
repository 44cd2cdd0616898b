/*
 * Builds each clip as a wave of doubles, scales it to 16-bit samples and, on request, wraps
 * samples in a WAV header. Clicks and thumps both mix a decaying sine with decaying noise from a
 * fixed seed, so sample order and seeds determine the output.
 */
#include "tools/sounds/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace sounds {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Same numbers on every machine: no library random engine, no time seed.
struct Noise {
  // Must start non-zero: the shifts and xors keep 0 at 0.
  uint32_t state;
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the 32-bit state to between -1 and 1.
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

std::vector<int16_t> Quantise(const std::vector<double>& wave) {
  // The tiny floor avoids dividing by zero on a silent wave.
  double peak = 1e-9;
  for (double v : wave) peak = std::max(peak, std::abs(v));
  std::vector<int16_t> out;
  out.reserve(wave.size());
  // The loudest sample lands at 0.8 of full scale, about 26214, whatever the wave's own level.
  for (double v : wave) out.push_back(static_cast<int16_t>(std::lround(v / peak * 0.8 * 32767.0)));
  return out;
}

std::vector<int16_t> Click() {
  // 22050 * 40 / 1000 gives 882 samples.
  const int n = kSampleRate * 40 / 1000;
  Noise noise{0x1234567u};
  std::vector<double> w(n);
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double tone = std::sin(2 * kPi * 1800 * t) * std::exp(-t * 120);
    double tick = noise.Next() * std::exp(-t * 900) * 0.5;
    w[static_cast<size_t>(i)] = tone + tick;
  }
  return Quantise(w);
}

// A soft thump on earth: low-passed noise and a falling low tone.
std::vector<int16_t> Thump(int millis, double pitch, double decay, uint32_t seed) {
  const int n = kSampleRate * millis / 1000;
  Noise noise{seed};
  std::vector<double> w(n);
  double low = 0;
  for (int i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // Moves 8% of the way to each new noise value, which smooths out the high frequencies.
    low += (noise.Next() - low) * 0.08;
    // The phase is quadratic in time, so the pitch falls steadily to a fifth by the end: 95 Hz
    // drops to 19 Hz.
    double body = std::sin(2 * kPi * pitch * t * (1.0 - 0.4 * t * 1000 / millis)) * std::exp(-t * decay);
    // Fades in over 1.25 ms, so the clip starts without a jump.
    double attack = std::min(1.0, t * 800);
    w[static_cast<size_t>(i)] = attack * (body + low * 3.0 * std::exp(-t * decay * 1.5));
  }
  return Quantise(w);
}

// Low byte first, as WAV requires, whatever the machine's byte order.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v & 0xFFFF));
  Put16(b, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<Clip> SynthesiseAll() {
  return {{"click", Click()},
          {"footstep1", Thump(120, 95, 38, 0xA5A5A5u)},
          {"footstep2", Thump(115, 105, 42, 0x5A5A5Au)},
          {"footstep3", Thump(125, 88, 36, 0x3C3C3Cu)},
          {"land", Thump(260, 62, 18, 0xC3C3C3u)}};
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int sampleRate) {
  std::vector<uint8_t> b;
  const auto data = static_cast<uint32_t>(samples.size() * 2);
  b.reserve(44 + data);
  PutTag(b, "RIFF");
  // Counts the bytes after this field: the 44-byte header less 8, plus the data. The 882-sample
  // click gives 36 + 1764 = 1800.
  Put32(b, 36 + data);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, static_cast<uint32_t>(sampleRate));
  Put32(b, static_cast<uint32_t>(sampleRate * 2));
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, data);
  for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
  return b;
}

}  // namespace sounds

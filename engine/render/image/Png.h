#pragma once
// PNG files: RGBA8 pixels, rows top to bottom.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4
  const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; }
};

// The widest and tallest image ReadPng decodes: the header of a few hundred bytes can claim
// 32767x32767 (4 GB of pixels), so the size is checked before any pixel memory is taken.
inline constexpr int kMaxPngSide = 4096;

// False, with the reason in `error`, when the file cannot be written or read. ReadPng refuses
// an image wider or taller than kMaxPngSide, and one whose pixels do not fit in memory.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);
bool ReadPng(const std::filesystem::path& file, RgbaImage& image, std::string& error);

}  // namespace engine

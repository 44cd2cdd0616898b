// Sprite images: a PNG whose header claims more pixels than an image may have is refused before
// any pixel memory is taken, and the renderer names such a sprite once, however many frames
// draw it.

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/gl/SpriteCache.h"
#include "engine/render/image/Png.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  Put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A small file with a well-formed header claiming width x height RGBA pixels, and one row of
// pixel data: what a damaged or hostile sprite looks like.
std::filesystem::path WriteClaimingPng(const std::filesystem::path& file, uint32_t width, uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, width);
  Put32(header, height);
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  std::string row(1 + 4 * 64, '\0');
  uLongf size = compressBound(static_cast<uLong>(row.size()));
  std::string packed(size, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(row.data()), static_cast<uLong>(row.size()));
  packed.resize(size);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", "");
  std::ofstream(file, std::ios::binary) << png;
  return file;
}

TEST(PngTest, ImagesPastTheSizeLimitAreRefusedBeforeDecoding) {
  mvtest::TempDir dir("mv-png");
  struct Case {
    uint32_t width, height;
    const char* error;  // empty: the image reads
  } cases[] = {
      {32767, 32767, "32767x32767 is larger than the 4096x4096 an image may be"},
      {4097, 1, "4097x1 is larger than the 4096x4096 an image may be"},
      {1, 4097, "1x4097 is larger than the 4096x4096 an image may be"},
      {4, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    std::filesystem::path file = dir.Path() / "claim.png";
    if (*c.error) {
      WriteClaimingPng(file, c.width, c.height);
    } else {
      RgbaImage small{static_cast<int>(c.width), static_cast<int>(c.height), std::vector<uint8_t>(c.width * c.height * 4, 200)};
      std::string error;
      ASSERT_TRUE(WritePng(file, small, error)) << error;
    }
    ASSERT_LT(std::filesystem::file_size(file), 500u);
    RgbaImage image;
    std::string error;
    auto began = std::chrono::steady_clock::now();
    bool read = ReadPng(file, image, error);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(200));
    if (*c.error) {
      EXPECT_FALSE(read);
      EXPECT_EQ(error, file.string() + ": " + c.error);
      EXPECT_TRUE(image.pixels.empty());
    } else {
      EXPECT_TRUE(read) << error;
      EXPECT_EQ(image.width, 4);
      EXPECT_EQ(image.pixels.size(), 4u * 4u * 4u);
    }
  }
}

TEST(SpriteCacheTest, ASpriteThatCannotBeDecodedIsNamedOnceAndDrawnAsNothing) {
  mvtest::TempDir dir("mv-sprite");
  Sprite huge{"huge-banner", WriteClaimingPng(dir.Path() / "huge-banner.png", 32767, 32767)};
  LogCapture log;
  SpriteCache cache;
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(cache.TextureOf(&huge), 0u);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Renderer: sprite 'huge-banner' cannot be drawn: " + huge.file.string() +
                                                  ": 32767x32767 is larger than the 4096x4096 an image may be"});
}

}  // namespace
}  // namespace engine::test
